#pragma once

#include <QRadioButton>

// A series option. Its caption is often a fragment of the series' name ("下", "第二辑"), so assistive
// technology gets the whole name, and whether the series has a lesson file. A greyed option takes no press,
// but assistive technology may still press it, to hear why it cannot be chosen, as a click shows.
class SeriesOptionButton : public QRadioButton {
    Q_OBJECT
public:
    SeriesOptionButton(const QString& caption, const QString& seriesName, QWidget* parent);
    // Greyed without a lesson file; described either way.
    void setAvailable(bool available);
    // What a press from assistive technology does.
    void press();

Q_SIGNALS:
    // A greyed option was pressed.
    void unavailablePressed();
};
