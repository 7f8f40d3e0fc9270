// Texts cross between the core's bytes and Qt's strings without loss.
#include "admin/gui/QtText.h"

#include <QtTest>

namespace quillery {

// Each row's bytes go to a QString and back and must come out equal; a separate test pins the
// encoding.
class QtTextTest : public QObject {
    Q_OBJECT

private slots:
    void NonAsciiTextsSurviveTheRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QByteArray("PC-01");
        QTest::newRow("latin") << QByteArray("M\xc3\xbcller, J\xc3\xb6rg");
        QTest::newRow("cyrillic") << QByteArray("\xd0\x91\xd1\x83\xd1\x85\xd0\xb3\xd0\xb0\xd0\xbb"
                                                "\xd1\x82\xd0\xb5\xd1\x80\xd0\xb8\xd1\x8f");
        QTest::newRow("line break") << QByteArray("one\r\ntwo");
        QTest::newRow("empty") << QByteArray();
    }
    void NonAsciiTextsSurviveTheRoundTrip() {
        QFETCH(QByteArray, bytes);
        // The length is passed along, so the text does not depend on a terminator.
        const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(FromQString(ToQString(text)), text);
    }
    // The round trip alone would also pass if both directions used Latin-1. Here the two UTF-8
    // bytes must become one character, not two.
    void UmlautIsOneCharacter() { QCOMPARE(ToQString("\xc3\xbc").size(), 1); }
};

} // namespace quillery

QTEST_MAIN(quillery::QtTextTest)
#include "QtTextTest.moc"
