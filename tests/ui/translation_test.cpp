// The window's translation: the .qm that lrelease builds from zelvo_en.ts, loaded by a QTranslator,
// says what the table of every layer says, for every message of the Linguist file.

#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "resources/translation.hpp"

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void theCompiledTranslationAgreesWithTheTable() {
        QFile ts(QStringLiteral(ZELVO_SOURCE_DIR "/resources/translations/zelvo_en.ts"));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/zelvo/translations/zelvo_en.qm")));
        QXmlStreamReader xml(&ts);
        QString source;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString translation = xml.readElementText();
                const QByteArray french = source.toUtf8();
                const auto table = zelvo::translate(std::string_view(french.constData(), french.size()),
                                                    zelvo::Language::English);
                const QString fromTable =
                    QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size()));
                QCOMPARE(fromTable, translation);
                QCOMPARE(translator.translate("zelvo", french.constData()), translation);
                ++messages;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY2(messages > 0, "no message read from zelvo_en.ts");
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
