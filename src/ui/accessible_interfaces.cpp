/*
 * Replaces Qt's accessible interfaces in two cases through one factory. The application object's
 * children are narrowed to windows not marked invisible. A combo box takes its value, and its name
 * when none is set, from its current item. The factory returns nullptr for every other object,
 * which leaves Qt's default interfaces in place.
 */
#include "accessible_interfaces.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QList>

namespace {

class ShownWindowsApplication : public QAccessibleApplication {
public:
    int childCount() const override { return int(shownWindows().size()); }
    QAccessibleInterface* child(int index) const override { return shownWindows().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return int(shownWindows().indexOf(child));
    }

private:
    QList<QAccessibleInterface*> shownWindows() const {
        QList<QAccessibleInterface*> shown;
        // Rebuilt on each call from the base class's children, so childCount, child and
        // indexOfChild agree on one filtered order. child returns nullptr for an index out of
        // range.
        for (int index = 0; index < QAccessibleApplication::childCount(); ++index)
            if (QAccessibleInterface* window = QAccessibleApplication::child(index);
                window && !window->state().invisible)
                shown << window;
        return shown;
    }
};

class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QString text(QAccessible::Text kind) const override {
        const QString current = static_cast<QComboBox*>(widget())->currentText();
        // An accessible name set on the box wins for Name, while Value is always the current item.
        if (kind == QAccessible::Value || (kind == QAccessible::Name && widget()->accessibleName().isEmpty()))
            return current;
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (object == QCoreApplication::instance())
        return new ShownWindowsApplication;
    if (auto* box = qobject_cast<QComboBox*>(object); box && className == u"QComboBox")
        return new NamedComboBox(box);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    // The static's initialiser runs once, so the factory is installed only once, however often
    // this is called.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}
