#pragma once

class QImage;

/**
 * The background texture of all windows: a light sand-coloured silk
 * texture of 204 x 204 pixels, 24 bits per pixel, that tiles seamlessly and
 * averages about RGB (238, 209, 137). Made once, on first use.
 */
const QImage &BackgroundTexture();
