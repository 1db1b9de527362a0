#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

// 复习's count as its pieces are drawn, one text after the other in the count's font and colour.
QImage dueCountDrawn(const QStringList& pieces, qreal scale) {
    QList<QImage> drawn;
    QSizeF size;
    for (const QString& piece : pieces) {
        drawn << Artwork::textPicture(piece, songFont(12, true), QColor(255, 224, 130), scale);
        size = QSizeF(size.width() + drawn.last().deviceIndependentSize().width(),
                      std::max(size.height(), drawn.last().deviceIndependentSize().height()));
    }
    QImage whole((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(scale);
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    qreal left = 0;
    for (const QImage& piece : drawn) {
        painter.drawImage(QPointF(left, 0), piece);
        left += piece.deviceIndependentSize().width();
    }
    return whole;
}

} // namespace

// The pictures embedded at build time are read back as the artwork drew them: size, format and every pixel.
class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void embeddedPicturesAreTheArtwork_data() {
        QTest::addColumn<std::function<QImage()>>("embedded");
        QTest::addColumn<std::function<QImage()>>("drawn");
        for (const qreal scale : {1.0, 2.0}) {
            for (int index = 1; index <= Artwork::menuButtonPictureCount; ++index)
                QTest::addRow("button %d at %g×", index, scale)
                    << std::function([=] { return Pictures::menuButton(index, scale).toImage(); })
                    << std::function([=] { return Artwork::menuButtonPicture(index, scale).toImage(); });
            for (int frame = 1; frame <= Artwork::logoFrameCount; ++frame)
                QTest::addRow("logo frame %d at %g×", frame, scale)
                    << std::function([=] { return Pictures::logoFrame(frame, scale).toImage(); })
                    << std::function([=] { return Artwork::logoFrame(frame, scale).toImage(); });
            QTest::addRow("307 sentences due at %g×", scale)
                << std::function([=] { return Pictures::dueCount(307, scale).toImage(); })
                << std::function([=] {
                       return dueCountDrawn(
                           {QStringLiteral("今日复习 "), "3", "0", "7", QStringLiteral(" 句")}, scale);
                   });
            QTest::addRow("window icon at %g×", scale) << std::function([=] {
                return Pictures::windowIcon(scale).pixmap(QSize(64, 64), scale).toImage();
            }) << std::function([=] {
                QImage icon = Artwork::iconPicture(qRound(64 * scale));
                icon.setDevicePixelRatio(scale);
                return icon;
            });
        }
    }

    // The image keeps its ratio, so that it is painted at its size in the window, not at its pixel size.
    void embeddedPicturesAreTheArtwork() {
        QFETCH(std::function<QImage()>, embedded);
        QFETCH(std::function<QImage()>, drawn);
        const QImage expected = drawn().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage actual = embedded().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(actual.size(), expected.size());
        QCOMPARE(actual.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(actual, expected);
    }

    // A screen between the two sets gets the 2× set scaled to its own ratio, never the 1× set enlarged.
    void fractionalRatioUsesTheLargerSet() {
        const QPixmap picture = Pictures::menuBackground(1.5);
        QCOMPARE(picture.size(), QSize(1200, 900));
        QCOMPARE(picture.devicePixelRatio(), 1.5);
        QImage fromLarger = Pictures::menuBackground(2).toImage().scaled(1200, 900, Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation);
        fromLarger.setDevicePixelRatio(1.5);
        QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32),
                 fromLarger.convertToFormat(QImage::Format_RGB32));
    }

    // Stored without alpha, so that the window's largest picture is copied, not blended, when painted.
    void backgroundFillsTheWindowOpaque() {
        const QPixmap background = Pictures::menuBackground();
        QCOMPARE(background.size(), QSize(800, 600));
        QVERIFY(!background.hasAlphaChannel());
        const QPixmap sharp = Pictures::menuBackground(2);
        QCOMPARE(sharp.size(), QSize(1600, 1200));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QVERIFY(!sharp.hasAlphaChannel());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
