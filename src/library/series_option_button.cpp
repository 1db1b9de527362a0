/*
 * Makes the series option report itself to assistive technology as a checkable radio button whose
 * press goes through press(), so a greyed option still answers. The accessibility factory is
 * installed on the first construction, and it wraps only widgets of this class.
 */
#include "series_option_button.h"

#include <QAccessibleWidget>

namespace {

class AccessibleSeriesOption : public QAccessibleWidget {
public:
    explicit AccessibleSeriesOption(SeriesOptionButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State shown = QAccessibleWidget::state();
        shown.checkable = true;
        shown.checked = option()->isChecked();
        return shown;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction())
            option()->press();
    }

private:
    SeriesOptionButton* option() const { return static_cast<SeriesOptionButton*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    auto* option = qobject_cast<SeriesOptionButton*>(object);
    // Both the class name and the cast must match; for any other object nullptr lets other
    // factories or Qt's default answer.
    if (className == u"SeriesOptionButton" && option)
        return new AccessibleSeriesOption(option);
    return nullptr;
}

} // namespace

SeriesOptionButton::SeriesOptionButton(const QString& caption, const QString& seriesName, QWidget* parent)
    : QRadioButton(caption, parent) {
    // A function-local static runs its initializer once, so later options do not install the
    // factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAccessibleName(seriesName);
}

void SeriesOptionButton::setAvailable(bool available) {
    setEnabled(available);
    setAccessibleDescription(available ? QStringLiteral("有课文") : QStringLiteral("没有课文文件"));
}

void SeriesOptionButton::press() {
    if (isEnabled())
        click();
    else
        Q_EMIT unavailablePressed();
}
