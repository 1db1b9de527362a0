#include "practice/typing_screen.h"
#include "support/menu_fixture.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

#include <QPainter>
#include <QTest>
#include <cmath>

// On a screen of device pixel ratio above 1 (CTest runs this at QT_SCALE_FACTOR 2 and 1.5) the screens show
// pictures drawn for that ratio: what the window shows matches the pictures drawn at the screen's scale, and
// is far from the 1× pictures enlarged, which is what a soft screen is made of.
namespace {

QRect devicePlace(QRect place, qreal scale) {
    return QRect(QPoint(qRound(place.left() * scale), qRound(place.top() * scale)), place.size() * scale);
}

// The menu's background with one picture over it, as the screen should show the place at `scale`.
QImage menuPlace(QRect place, qreal scale, const std::function<QPixmap(qreal)>& picture) {
    QImage image =
        Pictures::menuBackground(scale).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(place, picture(scale));
    painter.end();
    return image.copy(devicePlace(place, scale));
}

QImage enlarged(const QImage& image, QSize size) {
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Mean difference of the colour channels, 0 to 255.
double meanDifference(const QImage& first, const QImage& second) {
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32).scaled(a.size());
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Shown is the picture drawn at the screen's scale, and clearly not the enlargement. At a fractional scale a
// picture whose size is not a whole number of the screen's pixels is resampled a little when painted.
void verifyDrawnForTheScreen(const QImage& shown, const QImage& drawn, const QImage& enlargement,
                             qreal scale) {
    const double toDrawn = meanDifference(shown, drawn);
    const double toEnlargement = meanDifference(shown, enlargement);
    const QString figures = QStringLiteral("differs from the picture drawn for the screen by %1, from the "
                                           "enlargement by %2")
                                .arg(toDrawn)
                                .arg(toEnlargement);
    if (scale == std::round(scale))
        QVERIFY2(toDrawn < 0.5, qPrintable(figures));
    QVERIFY2(toEnlargement > 2 * toDrawn + 1, qPrintable(figures));
}

} // namespace

class TestDisplayScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        scale = qApp->devicePixelRatio();
        QVERIFY2(scale > 1, "run with QT_SCALE_FACTOR above 1");
    }

    void menuShowsPicturesDrawnForTheScreen_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<std::function<QPixmap(qreal)>>("picture");
        // At first display every button shows its highlighted picture.
        QTest::addRow("课文选择 button")
            << QStringLiteral("Image2")
            << std::function([](qreal scale) { return Pictures::menuButton(3, scale); });
        QTest::addRow("退出 button") << QStringLiteral("Image5") << std::function([](qreal scale) {
            return Pictures::menuButton(5, scale);
        });
        QTest::addRow("version") << QStringLiteral("Label3")
                                 << std::function([](qreal scale) { return Pictures::versionLabel(scale); });
        QTest::addRow("homepage host")
            << QStringLiteral("Label2")
            << std::function([](qreal scale) { return Pictures::hostLabel(scale); });
    }

    void menuShowsPicturesDrawnForTheScreen() {
        QFETCH(QString, control);
        QFETCH(std::function<QPixmap(qreal)>, picture);
        MenuFixture fixture({{QStringLiteral("Good morning.")}});
        QVERIFY(fixture.showMenu());
        const QRect place = fixture.menu.findChild<QWidget*>(control)->geometry();
        const QImage screen = fixture.menu.grab().toImage();
        QCOMPARE(screen.size(), QSize(800, 600) * scale);
        const QImage shown = screen.copy(devicePlace(place, scale));
        verifyDrawnForTheScreen(shown, menuPlace(place, scale, picture),
                                enlarged(menuPlace(place, 1, picture), shown.size()), scale);
    }

    // Drawn live, at the screen's scale: a picture button's face and the box frame's strips.
    void practiceScreenDrawsForTheScreen() {
        MenuFixture fixture({{QStringLiteral("Good morning.")}});
        QVERIFY(fixture.showMenu());
        auto* screen = fixture.open<TypingScreen>("Image3");
        QVERIFY(screen);
        for (const char* strip : {"background", "frameTop", "frameLeft"})
            QCOMPARE(control<QLabel>(screen, strip)->pixmap().devicePixelRatio(), scale);
        auto* button = control<QAbstractButton>(screen, "Command1");
        // The face inside the rounded border is opaque, so it shows the button alone.
        const QRect face = devicePlace(QRect(QPoint(), button->size()).adjusted(6, 6, -6, -6), scale);
        const QImage shown = button->grab().toImage().copy(face);
        const auto drawn = [&](qreal at) {
            return Artwork::pictureButton(button->size(), button->text(), false, at).toImage();
        };
        verifyDrawnForTheScreen(shown, drawn(scale).copy(face),
                                enlarged(drawn(1), button->size() * scale).copy(face), scale);
    }

private:
    qreal scale = 1;
};

QTEST_MAIN(TestDisplayScale)
#include "test_display_scale.moc"
