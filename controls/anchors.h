#pragma once

#include <Qt>

class QWidget;

/**
 * Keeps child at its present distances from the edges of its parent named
 * in edges whenever the parent is resized, as a form designer's anchors do:
 * Right alone moves the child with the right edge, Left | Right stretches it;
 * the same for Top and Bottom. Left | Top (the default) needs no call. The
 * distances are taken when this is called; call it again after moving the
 * child by code.
 */
void SetAnchors(QWidget *child, Qt::Edges edges);
