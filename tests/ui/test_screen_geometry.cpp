/*
 * Checks that centredTopLeft puts the window in the middle of a screen's available area, offset by
 * that area's origin, so a panel or a second screen shifts the result, and every answer is a whole
 * pixel.
 */
#include "ui/geometry.h"

#include <QTest>

class TestScreenGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsAreCentredToThePixel_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        // clang-format off
        QTest::newRow("1280 x 800")          << QRect(0, 0, 1280, 800)   << QPoint(240, 100);
        // With the 800 by 600 window these rows fit, 1025 leaves 225 pixels and 112 on the left
        // puts the odd one on the right; 769 gives 84 the same way.
        QTest::newRow("odd leftover pixel")  << QRect(0, 0, 1025, 769)   << QPoint(112, 84);
        QTest::newRow("below a top panel")   << QRect(0, 27, 1920, 1053) << QPoint(560, 253);
        QTest::newRow("second screen")       << QRect(1920, 0, 1024, 768) << QPoint(2032, 84);
        QTest::newRow("exactly the window")  << QRect(0, 0, 800, 600)    << QPoint(0, 0);
        // clang-format on
    }
    void windowsAreCentredToThePixel() {
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(centredTopLeft(available, screenSize), topLeft);
    }
};

QTEST_MAIN(TestScreenGeometry)
#include "test_screen_geometry.moc"
