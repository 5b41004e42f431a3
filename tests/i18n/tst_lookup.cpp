/*
 * Checks the lookup of a text by its id and the rule for switching the active language. Each data
 * row sets a language, then compares what LookupString returns with the expected text. The
 * language is state shared by the tests, so cleanup() puts English back after each one.
 */
#include "lookup.h"

#include <QtTest>

class TestLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { i18n::setActiveLanguageNumber(i18n::English); }

    void lookupByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");

        QTest::newRow("english header") << i18n::English << "IDS_1" << "S-time";
        QTest::newRow("danish header") << i18n::Danish << "IDS_4" << "S-hast.";
        QTest::newRow("trailing blanks kept") << i18n::English << "IDS_20" << "Ave. speed:  ";
        QTest::newRow("one blank only") << i18n::English << "IDS_40" << "Ave. split: ";
        QTest::newRow("lower-case id") << i18n::English << "ids_35" << "Delete all splits?";
        QTest::newRow("mixed-case id") << i18n::Danish << "Ids_35" << "Slet alle splittider?";
        QTest::newRow("danish letters") << i18n::Danish << "IDS_39"
                                        << QString::fromUtf8("Eksisterende indtastninger ændres ikke!");
        // An id without a row gives an empty text, not an error.
        QTest::newRow("unknown id") << i18n::English << "IDS_9999" << "";
        QTest::newRow("id prefix is not a match") << i18n::English << "IDS_" << "";
    }

    void lookupByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        i18n::setActiveLanguageNumber(language);
        QCOMPARE(LookupString(id), expected);
    }

    void outOfRangeLanguageIsIgnored()
    {
        // Danish comes first because a refused number that fell back to English would otherwise go
        // unnoticed; 3 lies above the range, 0 below it.
        i18n::setActiveLanguageNumber(i18n::Danish);
        i18n::setActiveLanguageNumber(3);
        QCOMPARE(i18n::activeLanguage(), i18n::Danish);
        i18n::setActiveLanguageNumber(0);
        QCOMPARE(i18n::activeLanguage(), i18n::Danish);
    }
};

QTEST_GUILESS_MAIN(TestLookup)
#include "tst_lookup.moc"
