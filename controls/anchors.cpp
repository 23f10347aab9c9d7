/*
 * Recomputes child geometry from recorded layout rules each time a parent widget is resized.
 * SetAnchors finds or creates one keeper per parent, and the keeper, installed as an event filter
 * on that parent, records the child's geometry and the parent's size at that moment. Later resizes
 * start from these recorded values, not from the current geometry, so rounding or a temporarily
 * tiny parent leaves no lasting drift.
 */
#include "controls/anchors.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace {

/** Lives on a parent and repositions its anchored children when the parent is resized. */
class TAnchorKeeper : public QObject
{
public:
    explicit TAnchorKeeper(QWidget *parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("mivoAnchorKeeper"));
        parent->installEventFilter(this);
    }

    void Anchor(QWidget *child, Qt::Edges edges)
    {
        const QWidget *parent = static_cast<QWidget *>(this->parent());
        Rule rule{child, edges, child->geometry(), parent->size()};
        // A second call for the same child replaces its rule, so two rules never compete for one
        // widget.
        for (Rule &existing : m_rules) {
            if (existing.child == child) {
                existing = rule;
                return;
            }
        }
        m_rules.append(rule);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            Apply(static_cast<QWidget *>(watched)->size());
        // The resize is observed, not consumed; the parent still handles it.
        return false;
    }

private:
    struct Rule
    {
        // Becomes null when the child is deleted, which Apply checks before using the rule.
        QPointer<QWidget> child;
        Qt::Edges edges;
        QRect design;
        QSize parentDesign;
    };

    void Apply(const QSize &size)
    {
        for (const Rule &rule : m_rules) {
            if (!rule.child)
                continue;
            QRect r = rule.design;
            // Example: the parent was 400 wide and is now 500, so dx is 100. A child at left 300
            // with width 80 moves to left 400 with Right alone, and stays at 300 with width 180
            // with Left and Right.
            const int dx = size.width() - rule.parentDesign.width();
            const int dy = size.height() - rule.parentDesign.height();
            if (rule.edges & Qt::RightEdge) {
                if (rule.edges & Qt::LeftEdge)
                    r.setWidth(rule.design.width() + dx);
                else
                    r.moveLeft(rule.design.left() + dx);
            }
            if (rule.edges & Qt::BottomEdge) {
                if (rule.edges & Qt::TopEdge)
                    r.setHeight(rule.design.height() + dy);
                else
                    r.moveTop(rule.design.top() + dy);
            }
            rule.child->setGeometry(r);
        }
    }

    QList<Rule> m_rules;
};

} // namespace

void SetAnchors(QWidget *child, Qt::Edges edges)
{
    QWidget *parent = child ? child->parentWidget() : nullptr;
    if (!parent)
        return;
    auto *keeper = static_cast<TAnchorKeeper *>(
        parent->findChild<QObject *>(QStringLiteral("mivoAnchorKeeper"), Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new TAnchorKeeper(parent); // owned by parent
    keeper->Anchor(child, edges);
}
