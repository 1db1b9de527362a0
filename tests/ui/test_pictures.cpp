#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

#include <QTest>
#include <functional>

// The pictures embedded at build time are read back as the artwork drew them: size, format and every pixel.
class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void embeddedPicturesAreTheArtwork_data() {
        QTest::addColumn<std::function<QImage()>>("embedded");
        QTest::addColumn<std::function<QImage()>>("drawn");
        for (int index = 1; index <= Artwork::menuButtonPictureCount; ++index)
            QTest::addRow("button %d", index)
                << std::function([index] { return Pictures::menuButton(index).toImage(); })
                << std::function([index] { return Artwork::menuButtonPicture(index).toImage(); });
        for (int frame = 1; frame <= Artwork::logoFrameCount; ++frame)
            QTest::addRow("logo frame %d", frame)
                << std::function([frame] { return Pictures::logoFrame(frame).toImage(); })
                << std::function([frame] { return Artwork::logoFrame(frame).toImage(); });
        QTest::addRow("window icon") << std::function([] {
            return Pictures::windowIcon().pixmap(64).toImage();
        }) << std::function([] { return Artwork::iconPicture(64); });
    }

    void embeddedPicturesAreTheArtwork() {
        QFETCH(std::function<QImage()>, embedded);
        QFETCH(std::function<QImage()>, drawn);
        const QImage expected = drawn().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage actual = embedded().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(actual.size(), expected.size());
        QCOMPARE(actual, expected);
    }

    // Stored without alpha, so that the window's largest picture is copied, not blended, when painted.
    void backgroundFillsTheWindowOpaque() {
        const QPixmap background = Pictures::menuBackground();
        QCOMPARE(background.size(), QSize(800, 600));
        QVERIFY(!background.hasAlphaChannel());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
