/*
 * Follows a glyph's GIF from the generator to the picture the program gets. The embedded resource
 * is decoded and compared with glyphs::glyphPictureAtScale, and the generator is run to show that
 * its files, the embedded ones and glyphs::glyphGif agree byte for byte. Both tests read the
 * resource through embeddedGif, which builds its path from the same glyphFileName as the generated
 * files are looked up by.
 */
#include "GlyphAsset.h"
#include "GlyphCases.h"
#include "GlyphFiles.h"
#include "GlyphPictures.h"
#include "Pixels.h"
#include "RuntimeError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kWidth = 29;
constexpr int kHeight = 36;

QString pictureFileName(int index, int scale)
{
    return QString::fromStdString(glyphs::glyphFileName(index, scale));
}

QByteArray embeddedGif(int index, int scale = 1)
{
    QFile file(QStringLiteral(":/glyphs/") + pictureFileName(index, scale));
    // A resource that cannot be opened gives empty bytes, so it is the caller's checks that have
    // to notice it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace

class TestGlyphPictures : public QObject {
    Q_OBJECT

private slots:
    void decodesToOneOpaqueFrame_data() { support::addEveryGlyphPicture(); }
    void decodesToOneOpaqueFrame()
    {
        QFETCH(int, index);
        QFETCH(int, scale);
        QByteArray gif = embeddedGif(index, scale);
        // The buffer works on gif itself and the reader on the buffer, so both must outlive the
        // reader.
        QBuffer buffer(&gif);
        QImageReader reader(&buffer, "gif");
        QCOMPARE(reader.imageCount(), 1);
        const QImage frame = reader.read();
        QCOMPARE(frame.size(), QSize(kWidth, kHeight) * scale);
        QVERIFY(!frame.hasAlphaChannel());
        QVERIFY(!reader.canRead());

        const QImage &picture = glyphs::glyphPictureAtScale(index, scale);
        QCOMPARE(picture.size(), QSize(kWidth, kHeight) * scale);
        // With the ratio equal to the scale, a 58 x 72 picture at 2x still covers 29 x 36 logical
        // pixels.
        QCOMPARE(picture.devicePixelRatio(), qreal(scale));
        QUENNIX_EXPECT_EMPTY(support::compareImages(picture, frame));
    }

    void indexOutsideTheSetIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(RuntimeError, glyphs::glyphPicture(-1));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, glyphs::glyphPicture(81));
    }

    // The generator writes each glyph's file as the writer makes it, the same every run, and those
    // files are the ones embedded.
    void generatorWritesTheSameBytesEveryRun()
    {
        QTemporaryDir first, second;
        // execute() waits for the generator to end, so the files are complete when they are read
        // below.
        for (const QTemporaryDir *dir : {&first, &second})
            QCOMPARE(QProcess::execute(QStringLiteral(QUENNIX_GLYPHS), {dir->path()}), 0);
        for (int scale = 1; scale <= 3; ++scale) {
            for (int index = 0; index <= 80; ++index) {
                const QString name = u'/' + pictureFileName(index, scale);
                QFile a(first.path() + name), b(second.path() + name);
                QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
                const QByteArray bytes = a.readAll();
                QCOMPARE(bytes, b.readAll());
                QCOMPARE(bytes, embeddedGif(index, scale));
                const std::vector<std::uint8_t> written = glyphs::glyphGif(index, scale);
                QCOMPARE(bytes, QByteArray(reinterpret_cast<const char *>(written.data()), qsizetype(written.size())));
            }
        }
        // 81 glyphs at 3 scales make 243 files; the loop proves each is there, the count that
        // nothing else is.
        QCOMPARE(QDir(first.path()).entryList(QDir::Files).size(), 243);
    }
};

QTEST_MAIN(TestGlyphPictures)
#include "tst_glyph_pictures.moc"
