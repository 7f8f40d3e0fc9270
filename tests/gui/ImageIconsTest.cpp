// Every index of the image list has a picture that draws, theme or not, and so do the
// program's and the tray's icons.
#include "admin/gui/ImageIcons.h"
#include "admin/core/ImageCatalogue.h"

#include "DialogAnswers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QtTest>

namespace quillery {

namespace {

// Pixels that are not fully transparent.
int DrawnPixels(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++drawn;
    return drawn;
}

} // namespace

class ImageIconsTest : public QObject {
    Q_OBJECT

private slots:
    void EveryIndexDraws_data() {
        QTest::addColumn<int>("index");
        for (int index = 0; index < ImageCount; ++index)
            QTest::newRow(qPrintable(QString::number(index))) << index;
    }
    void EveryIndexDraws() {
        QFETCH(int, index);
        const QIcon icon = ImageIcon(index);
        QVERIFY(!icon.isNull());
        for (int size : {16, 24})
            QVERIFY2(DrawnPixels(icon, size) > size, qPrintable(QString::number(size)));
        // Our own picture draws too, so a theme without the name loses nothing.
        QVERIFY(DrawnPixels(OwnImageIcon(index), 16) > 16);
    }

    // With the theme the setup installs: its small pictures are taken, its missing and its
    // only-large ones are ours.
    void TheThemeDrawsWhereItHasSmallPictures() {
        if (!QFileInfo::exists(QStringLiteral("/usr/share/icons/Adwaita/index.theme")))
            QSKIP("The icon theme is not installed");
        QCOMPARE(ImageIcon(imgComputer).name(), QStringLiteral("computer"));
        QCOMPARE(ImageIcon(imgLocalPrinter).name(), QStringLiteral("printer"));
        QVERIFY(ImageIcon(imgProcessor).name().isEmpty());    // no such name in the theme
        QVERIFY(ImageIcon(imgOpticalDrive).name().isEmpty()); // drawn at 512 pixels only
    }

    void IndicesOutsideTheListHaveNoPicture() {
        QVERIFY(ImageIcon(-1).isNull());
        QVERIFY(ImageIcon(ImageCount).isNull());
        QVERIFY(OwnImageIcon(ImageCount).isNull());
    }

    void ProgramAndTrayIconsDraw() {
        for (const QIcon& icon : {ProgramIcon(), TrayIcon()})
            for (int size : {16, 22, 32, 48})
                QVERIFY(DrawnPixels(icon, size) > size * 2);
    }

    // A sheet of every index, the theme's picture beside our own, for the eye.
    void Sheet() {
        QWidget sheet;
        sheet.setObjectName(QStringLiteral("ImageList"));
        sheet.setStyleSheet(QStringLiteral("background: white;"));
        auto* grid = new QGridLayout(&sheet);
        constexpr int rows = 23;
        for (int index = 0; index < ImageCount; ++index) {
            const int row = index % rows;
            const int column = (index / rows) * 4;
            auto* number = new QLabel(QString::number(index));
            auto* theme = new QLabel;
            theme->setPixmap(ImageIcon(index).pixmap(24, 24));
            auto* own = new QLabel;
            own->setPixmap(OwnImageIcon(index).pixmap(24, 24));
            auto* meaning = new QLabel(QString::fromLatin1(
                ImageEntry(index)->Meaning.data(), qsizetype(ImageEntry(index)->Meaning.size())));
            grid->addWidget(number, row, column);
            grid->addWidget(theme, row, column + 1);
            grid->addWidget(own, row, column + 2);
            grid->addWidget(meaning, row, column + 3);
        }
        auto* program = new QLabel;
        program->setPixmap(ProgramIcon().pixmap(48, 48));
        auto* tray = new QLabel;
        tray->setPixmap(TrayIcon().pixmap(22, 22));
        grid->addWidget(program, rows, 1, 1, 2);
        grid->addWidget(tray, rows, 5, 1, 2);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        gui_test::SaveScreenshot(sheet, QStringLiteral("ImageList-sheet"));
    }
};

} // namespace quillery

QTEST_MAIN(quillery::ImageIconsTest)
#include "ImageIconsTest.moc"
