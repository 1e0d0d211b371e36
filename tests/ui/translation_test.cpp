// The window's translation: the .qm that lrelease builds from zelvo_en.ts, loaded by a QTranslator,
// says what the table of every layer says, for every message of the Linguist file.

#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "resources/page_texts.hpp"
#include "resources/translation.hpp"
#include "ui/window_mode.hpp"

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

    // In English (ui.translation_test.english), once the window has installed its translations,
    // the program's texts come from Qt's translators: one installed after them is heard.
    void theWindowsTextsComeFromQtsTranslators() {
        if (zelvo::language() != zelvo::Language::English)
            QSKIP("run in English by ui.translation_test.english");
        zelvo::ui::installTranslations(zelvo::Language::English);
        const auto restore = qScopeGuard([] { zelvo::setTextLookup(nullptr); });
        QCOMPARE(QString::fromUtf8(zelvo::translate(zelvo::texts::kTypeNumber)),
                 QStringLiteral("Type a number."));
        class Reworded : public QTranslator {
        public:
            bool isEmpty() const override { return false; }
            QString translate(const char* context, const char* source, const char*, int) const override {
                return qstrcmp(context, "zelvo") == 0 && qstrcmp(source, zelvo::texts::kTypeInteger) == 0
                           ? QStringLiteral("A whole number, please.")
                           : QString();
            }
        } reworded;
        QCoreApplication::installTranslator(&reworded);
        QCOMPARE(QString::fromUtf8(zelvo::translate(zelvo::texts::kTypeInteger)),
                 QStringLiteral("A whole number, please."));
        QCoreApplication::removeTranslator(&reworded);
        // Catalogue names have no translation: shown as they are.
        QCOMPARE(QString::fromUtf8(zelvo::translate("Lambert 93")), QStringLiteral("Lambert 93"));
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
