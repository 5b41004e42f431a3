// The translation tables as data, LookupString and the switching rule, over a scripted set of
// properties: which cells are recorded, which written, and in what order.

#include "buildinfo.h"
#include "i18n/objectproperties.h"
#include "i18n/propertyaccess.h"
#include "i18n/translator.h"

#include <QMap>
#include <QtTest>

using namespace i18n;

namespace {

// Properties held in maps by "Component.Property"; every write is logged.
class ScriptedProperties final : public PropertyAccess
{
public:
    // A key absent from the map gives nullopt, which stands for a control without that property. A
    // key with an empty text still counts as present, and designWindow() relies on that
    // difference.
    std::optional<QString> text(const QString &component, const QString &property) override
    {
        const auto it = texts.constFind(component + QLatin1Char('.') + property);
        return it == texts.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    // The value is stored even under a key not seen before, so a write to a control the window
    // lacks would leave its key in texts, where a test can find it.
    void setText(const QString &component, const QString &property, const QString &value) override
    {
        const QString key = component + QLatin1Char('.') + property;
        writes << key + QLatin1Char('=') + value;
        texts[key] = value;
    }
    std::optional<QStringList> lines(const QString &component, const QString &property) override
    {
        const auto it = lists.constFind(component + QLatin1Char('.') + property);
        return it == lists.constEnd() ? std::nullopt : std::optional<QStringList>(*it);
    }
    // The log joins the lines with bars, so a list of Hast., Pace and Tid reads
    // "Group1.Items=Hast.|Pace|Tid", distinct from the comma-separated cell it came from.
    void setLines(const QString &component, const QString &property,
                  const QStringList &value) override
    {
        const QString key = component + QLatin1Char('.') + property;
        writes << key + QLatin1Char('=') + value.join(QLatin1Char('|'));
        lists[key] = value;
    }

    QMap<QString, QString> texts;
    QMap<QString, QStringList> lists;
    // Text and list writes share one log in call order, which lets a test check the order across
    // both kinds.
    QStringList writes;
};

// The position of a column gives the language its number, counted from 1 after the key. The
// closing tab ends the last cell and adds no language.
const char kHeader[] = "key\tDanish\tEnglish\t\n";

// The uneven rows each serve a case: Button1's caption and Edit1.Text have no English cell,
// Missing1 and Edit1.Nonsense have no property in designWindow(), IDS_2 has no Danish cell, and
// ids_1 repeats IDS_1 in another case.
TranslationTables smallTables()
{
    TranslationTables t;
    t.captions = parseTable(QString::fromUtf8(kHeader)
                            + QStringLiteral("Form1\tVindue\tWindow\t\n"
                                             "Label1\t(tt:mm:ss)\t(hh:mm:ss)\t\n"
                                             "Button1\tSplit\t\t\n"
                                             "Missing1\tIntet\tNothing\t\n"));
    // Button1 stands ahead of Form1 here, so a log that has Form1.Hint before Button1.Hint proves
    // that the form's own texts are taken out of table order.
    t.hints =
            parseTable(QString::fromUtf8(kHeader)
                       + QStringLiteral("Button1\tTryk\tPress\t\nForm1\tVinduet\tThe window\t\n"));
    // Commas part the lines within a cell: "Speed,Pace,Time" becomes a list of three.
    t.multiLines =
            parseTable(QString::fromUtf8(kHeader)
                       + QStringLiteral("Group1.Items\tHast.,Pace,Tid\tSpeed,Pace,Time\t\n"));
    t.otherStrings = parseTable(QString::fromUtf8(kHeader)
                                + QStringLiteral("Edit1.Text\t00:00:00\t\t\n"
                                                 "Edit1.Nonsense\tx\ty\t\n"));
    t.strings = parseTable(
            QString::fromUtf8(kHeader)
            + QStringLiteral("IDS_1\tEt\tOne\t\nIDS_2\t\tTwo\t\nids_1\tAndet\tOther\t\n"));
    return t;
}

// The window of smallTables() as built: its design texts.
ScriptedProperties designWindow(const Translator &translator)
{
    // The keys must be in place before applyDesignTexts() runs, since a property that reads as
    // nullopt is passed over. Starting them empty means that any text found later came from the
    // tables.
    ScriptedProperties p;
    p.texts = {{"Form1.Caption", ""}, {"Label1.Caption", ""}, {"Button1.Caption", ""},
               {"Button1.Hint", ""},  {"Form1.Hint", ""},     {"Edit1.Text", ""}};
    p.lists = {{"Group1.Items", {}}};
    translator.applyDesignTexts(p);
    // Drops the writes made for the design texts, so that a test's log begins with its own first
    // switch.
    p.writes.clear();
    return p;
}

} // namespace

class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    void lookupString_data();
    void lookupString();
    void lookupHasNoFallbackAndFirstRowWins();
    void parseTable_data();
    void parseTable();
    void programTablesShareTheirLanguages();
    void programTableRows_data();
    void programTableRows();
    void windowCaptionIsTheProjectsNameAndVersion();

    void designTextsAreTheEnglishCells();
    void switchWritesOnlyNonEmptyDifferingCells();
    void switchBackRestoresRecordedValues();
    void switchToActiveLanguageDoesNothing();
    void outOfRangeLanguageIsRefused_data();
    void outOfRangeLanguageIsRefused();
    void translatorsDoNotShareALanguage();
    void aThirdLanguageIsOneMoreColumn();
    void objectPropertiesFollowRulesByClass();
    void objectPropertiesFindTheTreeAsItIsNow();
};

void TestTranslator::lookupString_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");

    QTest::newRow("english header") << English << "IDS_1"
                                    << "S-time";
    QTest::newRow("danish header") << Danish << "IDS_4"
                                   << "S-hast.";
    QTest::newRow("trailing blanks kept") << English << "IDS_20"
                                          << "Ave. speed:  ";
    QTest::newRow("one blank only") << English << "IDS_40"
                                    << "Ave. split: ";
    // Blanks at the end belong to the text and may differ by language: IDS_40 ends in two here but
    // in one in English.
    QTest::newRow("danish two blanks") << Danish << "IDS_40"
                                       << "Snitsplit:  ";
    QTest::newRow("lower-case id") << English << "ids_35"
                                   << "Delete all splits?";
    QTest::newRow("mixed-case id") << Danish << "Ids_35"
                                   << "Slet alle splittider?";
    QTest::newRow("danish letters")
            << Danish << "IDS_39" << QString::fromUtf8("Eksisterende indtastninger ændres ikke!");
    QTest::newRow("speed unit sentence") << Danish << "IDS_79"
                                         << "Hastighed og pace i mph og min/100m";
    QTest::newRow("unknown id") << English << "IDS_9999"
                                << "";
    QTest::newRow("id prefix is not a match") << English << "IDS_"
                                              << "";
    QTest::newRow("empty id") << Danish << ""
                              << "";
}

void TestTranslator::lookupString()
{
    QFETCH(int, language);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    // A new translator for each row starts in English, so no row inherits the language of the one
    // before it.
    Translator translator;
    // The switch wants a set of properties to write to, but lookups read only the tables, so an
    // empty set will do.
    NoProperties none;
    translator.setActiveLanguage(language, none);
    QCOMPARE(translator.LookupString(id), expected);
    // The function handed out by lookup() must agree with the member call, and so must lookupIn(),
    // which is given the language directly and needs no translator.
    QCOMPARE(translator.lookup()(id), expected);
    QCOMPARE(lookupIn(language)(id), expected);
}

void TestTranslator::lookupHasNoFallbackAndFirstRowWins()
{
    Translator translator(smallTables());
    NoProperties none;
    // Case is ignored, so "ids_1" matches the earlier IDS_1 row and gives "One"; the row spelled
    // exactly "ids_1", with "Other", is never reached.
    QCOMPARE(translator.LookupString(QStringLiteral("ids_1")), QStringLiteral("One"));
    translator.setActiveLanguage(Danish, none);
    QCOMPARE(translator.LookupString(QStringLiteral("IDS_1")), QStringLiteral("Et"));
    // The Danish cell of IDS_2 is empty, and the lookup returns it as it is instead of turning to
    // the English "Two".
    QCOMPARE(translator.LookupString(QStringLiteral("IDS_2")), QString());
}

void TestTranslator::parseTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("lastCells");

    // Lines that start with # and blank lines are skipped before the header as well as between and
    // after the rows.
    QTest::newRow("comments and blank lines")
            << "# a note\n\nkey\tDanish\tEnglish\t\n# another\nA\ta\tb\t\n\n"
            << QStringList {"Danish", "English"} << QStringList {"A"} << QStringList {"a", "b"};
    // Missing cells are filled with empty texts up to the number of languages. B has no tab at all
    // and still gets two cells; being the last row, it is the one whose cells are compared.
    QTest::newRow("row stops early")
            << "key\tDanish\tEnglish\t\nA\ta\t\nB\n"
            << QStringList {"Danish", "English"} << QStringList {"A", "B"} << QStringList {"", ""};
    // The carriage return must go while the blanks before the closing tab stay: the English cell
    // keeps both of its blanks.
    QTest::newRow("trailing blanks and CRLF")
            << "key\tDanish\tEnglish\t\r\nA\tTotal: \tTotal:  \t\r\n"
            << QStringList {"Danish", "English"} << QStringList {"A"}
            << QStringList {"Total: ", "Total:  "};
    // Neither the closing tab nor a final line break is needed; "y" still ends up as the second
    // cell.
    QTest::newRow("last tab missing")
            << "key\tDanish\tEnglish\nA\tx\ty" << QStringList {"Danish", "English"}
            << QStringList {"A"} << QStringList {"x", "y"};
    // The header sets the width of a row, so "z", which has no language above it, is dropped.
    QTest::newRow("extra cells beyond the languages")
            << "key\tDanish\tEnglish\t\nA\tx\ty\tz\t\n"
            << QStringList {"Danish", "English"} << QStringList {"A"} << QStringList {"x", "y"};
}

void TestTranslator::parseTable()
{
    QFETCH(QString, text);
    QFETCH(QStringList, languages);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, lastCells);
    const TranslationTable table = i18n::parseTable(text);
    QCOMPARE(table.languages, languages);
    QStringList found;
    for (const TableRow &row : table.rows)
        found << row.key;
    QCOMPARE(found, keys);
    // Only the last row's cells are compared, so a data row must put its point of interest there
    // and yield at least one table row.
    QCOMPARE(table.rows.back().cells, lastCells);
}

void TestTranslator::programTablesShareTheirLanguages()
{
    const TranslationTables &t = programTables();
    const QStringList languages {QStringLiteral("Danish"), QStringLiteral("English")};
    // One language number picks the column in all five tables, so their headers must list the same
    // languages in the same order. A table that differed would show texts of the wrong language.
    for (const TranslationTable *table :
         {&t.captions, &t.hints, &t.multiLines, &t.otherStrings, &t.strings}) {
        QCOMPARE(table->languages, languages);
        QVERIFY(!table->rows.empty());
    }
    QCOMPARE(Translator().NumOfLanguages(), 2);
    // windowCaptionIsTheProjectsNameAndVersion() reads the first caption row as the form's, so the
    // order of the table matters here.
    QCOMPARE(t.captions.rows.front().key, QStringLiteral("Form1"));
}

void TestTranslator::programTableRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("danish");
    // The arguments run English, then Danish, the reverse of the table's columns. The texts go
    // through fromUtf8 because of the Danish letters; table names and keys are plain ASCII.
    const auto row = [](const char *table, const char *key, const char *en, const char *da) {
        QTest::addRow("%s %s", table, key) << QString::fromLatin1(table) << QString::fromLatin1(key)
                                           << QString::fromUtf8(en) << QString::fromUtf8(da);
    };
    row("captions", "Form1", "Stridemark 1.0", "Stridemark 1.0");
    row("captions", "Open2", "&Open", "Å&bn");
    // An empty English text is expected as such: this test reads the raw cells, where the design
    // value of a row without English stands under Danish.
    row("captions", "SpeedButton6", "", "Split");
    row("captions", "Kmt1", "&Km/h, min/km", "&Km/t, min/km");
    row("captions", "Hjlp1", "&Help", "&Hjælp");
    row("captions", "Print2", "", "&Print");
    row("hints", "BitBtn2",
        "Update current splits. Use it if you manually delete rows in the memobox",
        "Opdater splittiderne. Bruges, hvis du manuelt sletter en række i boksen");
    row("hints", "SpeedButton13", "Accumulated total speed or pace",
        "Akkumuleret total hastighed eller pace");
    row("hints", "SpeedButton7", "", "3D on/off");
    row("multiLines", "RadioGroup1.Items", "Speed,Pace,Time", "Hast.,Pace,Tid");
    row("otherStrings", "MaskEdit2.EditMask", "", "!90:00:00;1;_");
    row("otherStrings", "Series4.Title", "Totalspeed", "Totalhast.");
    row("otherStrings", "Series6.Title", "", "CompareTotal");
    row("otherStrings", "Series7.PercentFormat", "", "##0.## %");
    row("otherStrings", "SavePictureDialog1.Filter", "", "Bitmaps (*.bmp)|*.bmp|All|*.*");
    row("strings", "IDS_22", "Ave. pace:  ", "Snit pace:  ");
    row("strings", "IDS_100", "Save changes to the splits?", "Gem ændringer i splittiderne?");
}

void TestTranslator::programTableRows()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, english);
    QFETCH(QString, danish);
    const TranslationTables &t = programTables();
    // A data row must name one of these five tables, because value() gives a null pointer for any
    // other name and the loop below dereferences it.
    const QMap<QString, const TranslationTable *> byName {{"captions", &t.captions},
                                                          {"hints", &t.hints},
                                                          {"multiLines", &t.multiLines},
                                                          {"otherStrings", &t.otherStrings},
                                                          {"strings", &t.strings}};
    // Counting matters twice over: with no match the comparisons in the loop would never run and
    // the test would pass, and a second match would mean a duplicate key. Keys are compared
    // exactly here, case included.
    int found = 0;
    for (const TableRow &row : byName.value(table)->rows) {
        if (row.key != key)
            continue;
        ++found;
        QCOMPARE(row.cell(English), english);
        QCOMPARE(row.cell(Danish), danish);
    }
    QCOMPARE(found, 1);
}

void TestTranslator::windowCaptionIsTheProjectsNameAndVersion()
{
    // The table holds the caption it must show, which names the version the build declares: a
    // new version in CMakeLists.txt fails here until the table follows.
    const TableRow &form = programTables().captions.rows.front();
    // Confirms that the first row is the form's before its cells are compared, so a reordered
    // table fails on the key and not on a puzzling caption.
    QCOMPARE(form.key, QStringLiteral("Form1"));
    QCOMPARE(form.cell(English), buildinfo::nameAndVersion());
    QCOMPARE(form.cell(Danish), buildinfo::nameAndVersion());
}

void TestTranslator::designTextsAreTheEnglishCells()
{
    Translator translator(smallTables());
    ScriptedProperties p = designWindow(translator);
    QCOMPARE(p.texts.value("Form1.Caption"), QStringLiteral("Window"));
    QCOMPARE(p.texts.value("Label1.Caption"), QStringLiteral("(hh:mm:ss)"));
    // A row left empty in English holds the design value in the Danish cell.
    QCOMPARE(p.texts.value("Button1.Caption"), QStringLiteral("Split"));
    QCOMPARE(p.texts.value("Edit1.Text"), QStringLiteral("00:00:00"));
    QCOMPARE(p.lists.value("Group1.Items"), (QStringList {"Speed", "Pace", "Time"}));
    // Missing1 has a caption row but no property in the window. A write to it would have created
    // the key, so its absence shows that the row was skipped.
    QVERIFY(!p.texts.contains("Missing1.Caption"));
    // Applying the design texts, some of them taken from Danish cells, leaves the active language
    // alone.
    QCOMPARE(translator.ActiveLanguage(), English);
}

void TestTranslator::switchWritesOnlyNonEmptyDifferingCells()
{
    Translator translator(smallTables());
    ScriptedProperties p = designWindow(translator);
    // The English texts shown now are compared with the Danish cells: Label1 goes from
    // "(hh:mm:ss)" to "(tt:mm:ss)" and is written, while Button1 already shows "Split" and is not.
    translator.setActiveLanguage(Danish, p);
    QCOMPARE(translator.ActiveLanguage(), Danish);
    // The window's own caption and hint first, then table by table; "Split" and "00:00:00"
    // are already shown, so they are not written again.
    QCOMPARE(
            p.writes,
            (QStringList {"Form1.Caption=Vindue", "Form1.Hint=Vinduet", "Label1.Caption=(tt:mm:ss)",
                          "Button1.Hint=Tryk", "Group1.Items=Hast.|Pace|Tid"}));

    // Back to English: rows with no English cell keep what Danish showed.
    p.writes.clear();
    // Changes a text whose English cell is empty. If leaving English had filled that cell with
    // "00:00:00", the next switch would write it over "00:05:00"; the expected log has no such
    // entry.
    p.texts["Edit1.Text"] = QStringLiteral("00:05:00");
    translator.setActiveLanguage(English, p);
    QCOMPARE(p.writes,
             (QStringList {"Form1.Caption=Window", "Form1.Hint=The window",
                           "Label1.Caption=(hh:mm:ss)", "Button1.Hint=Press",
                           "Group1.Items=Speed|Pace|Time"}));
    QCOMPARE(p.texts.value("Button1.Caption"), QStringLiteral("Split"));
    QCOMPARE(p.texts.value("Edit1.Text"), QStringLiteral("00:05:00"));
}

void TestTranslator::switchBackRestoresRecordedValues()
{
    Translator translator(smallTables());
    ScriptedProperties p = designWindow(translator);
    translator.setActiveLanguage(Danish, p);
    // What Danish shows when it is left is what it shows when it comes back.
    p.texts["Edit1.Text"] = QStringLiteral("00:05:00");
    p.texts["Label1.Caption"] = QStringLiteral("changed by a command");
    // Leaving Danish reads the two changed texts back into their Danish cells. Label1 then gets
    // its English text, whereas Edit1.Text, with no English cell, stays at "00:05:00".
    translator.setActiveLanguage(English, p);
    // This value appears while English is active and has no English cell to go to, so the return
    // to Danish replaces it with the recorded "00:05:00".
    p.texts["Edit1.Text"] = QStringLiteral("01:00:00");
    translator.setActiveLanguage(Danish, p);
    QCOMPARE(p.texts.value("Edit1.Text"), QStringLiteral("00:05:00"));
    QCOMPARE(p.texts.value("Label1.Caption"), QStringLiteral("changed by a command"));
    // A copy of the whole state serves as the yardstick: with nothing changed in between, a round
    // trip through English must bring back the same texts and lists.
    const ScriptedProperties danish = p;
    translator.setActiveLanguage(English, p);
    translator.setActiveLanguage(Danish, p);
    QCOMPARE(p.texts, danish.texts);
    QCOMPARE(p.lists, danish.lists);
}

void TestTranslator::switchToActiveLanguageDoesNothing()
{
    Translator translator(smallTables());
    ScriptedProperties p = designWindow(translator);
    // Makes the shown text differ from the English cell. A switch that went ahead regardless would
    // write "(hh:mm:ss)" over it and leave an entry in the log.
    p.texts["Label1.Caption"] = QStringLiteral("anything");
    translator.setActiveLanguage(English, p);
    QVERIFY(p.writes.isEmpty());
    // Nothing was recorded either: Danish and back gives the English cell.
    translator.setActiveLanguage(Danish, p);
    translator.setActiveLanguage(English, p);
    // The switch to Danish reads "anything" as the English text on its way out, so the return
    // writes that back in place of "(tt:mm:ss)".
    QCOMPARE(p.texts.value("Label1.Caption"), QStringLiteral("anything"));
}

void TestTranslator::outOfRangeLanguageIsRefused_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    // The message starts with the refused number and breaks its line with a lone carriage return.
    // Its upper bound is the literal word NumOfLanguages, not the count.
    QTest::newRow("3") << 3
                       << "3 - is not a valid property value !\r"
                          "Value must be within [1..NumOfLanguages] !";
    QTest::newRow("0") << 0
                       << "0 - is not a valid property value !\r"
                          "Value must be within [1..NumOfLanguages] !";
    QTest::newRow("-1") << -1
                        << "-1 - is not a valid property value !\r"
                           "Value must be within [1..NumOfLanguages] !";
}

void TestTranslator::outOfRangeLanguageIsRefused()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    Translator translator(smallTables());
    ScriptedProperties p = designWindow(translator);
    // Danish is not the starting language, so a refusal that reset the translator to English would
    // show up below.
    translator.setActiveLanguage(Danish, p);
    p.writes.clear();
    try {
        translator.setActiveLanguage(n, p);
        // Reached only if the switch is accepted. Without it, a missing exception would skip the
        // catch block and the message would go unchecked.
        QFAIL("no error");
    } catch (const LanguageError &error) {
        QCOMPARE(error.text(), text);
    }
    QCOMPARE(translator.ActiveLanguage(), Danish);
    // The number must be checked before the first write; otherwise a refused switch could leave
    // the window half changed.
    QVERIFY(p.writes.isEmpty());
}

void TestTranslator::translatorsDoNotShareALanguage()
{
    Translator one;
    Translator two;
    NoProperties none;
    // Each translator holds its own language: the switch of one affects neither the other nor one
    // made afterwards.
    one.setActiveLanguage(Danish, none);
    QCOMPARE(two.ActiveLanguage(), English);
    QCOMPARE(two.LookupString(QStringLiteral("IDS_1")), QStringLiteral("S-time"));
    QCOMPARE(one.LookupString(QStringLiteral("IDS_1")), QStringLiteral("S-tid"));
    QCOMPARE(Translator().ActiveLanguage(), English);
}

void TestTranslator::aThirdLanguageIsOneMoreColumn()
{
    const QString header = QStringLiteral("key\tDanish\tEnglish\tSvenska\t\n");
    TranslationTables t;
    // The tables left unset have no header, yet the count is still 3, so a set need not fill all
    // five tables to add a language.
    t.captions = i18n::parseTable(header + QStringLiteral("Form1\tVindue\tWindow\tFönster\t\n"));
    t.strings = i18n::parseTable(header + QStringLiteral("IDS_1\tEt\tOne\tEtt\t\n"));
    Translator translator(t);
    QCOMPARE(translator.NumOfLanguages(), 3);
    ScriptedProperties p;
    p.texts = {{"Form1.Caption", "Window"}};
    // 3 picks the third column after the key. The caption shows "Window", differs from "Fönster"
    // and is therefore written.
    translator.setActiveLanguage(3, p);
    QCOMPARE(p.texts.value("Form1.Caption"), QString::fromUtf8("Fönster"));
    QCOMPARE(translator.LookupString(QStringLiteral("IDS_1")), QStringLiteral("Ett"));
    // The upper bound follows the tables: 3 is refused with two languages, while here the first
    // number refused is 4.
    QVERIFY_THROWS_EXCEPTION(LanguageError, translator.setActiveLanguage(4, p));
}

// A property holder with a text and a list, standing for a control.
class Holder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Title MEMBER title)
    Q_PROPERTY(QStringList Items MEMBER items)

public:
    using QObject::QObject;
    QString title;
    QStringList items;
};

void TestTranslator::objectPropertiesFollowRulesByClass()
{
    QObject root;
    root.setObjectName(QStringLiteral("Form1"));
    // The unnamed object puts the holder two levels below the root, so the search has to go deeper
    // than direct children.
    auto *inner = new QObject(&root);
    auto *holder = new Holder(inner);
    holder->setObjectName(QStringLiteral("Series3"));
    // A rule gives the class, the property name used by the tables and the property to use on the
    // object. A Holder is also a QObject, so two rules fit its Caption; the one for Holder, listed
    // first, must win, or setText would rename the object instead of setting its title.
    ObjectProperties p(root,
                       {{"Holder", "Caption", "Title"},
                        {"Holder", "Items", "Items"},
                        {"QObject", "Caption", "objectName"},
                        {"Holder", "Nonsense", "noSuchProperty"}});
    p.setText(QStringLiteral("Series3"), QStringLiteral("Caption"), QStringLiteral("Splithast"));
    QCOMPARE(holder->title, QStringLiteral("Splithast"));
    QCOMPARE(p.text(QStringLiteral("Series3"), QStringLiteral("Caption")),
             std::optional<QString>(QStringLiteral("Splithast")));
    p.setLines(QStringLiteral("Series3"), QStringLiteral("Items"), {"a", "b"});
    QCOMPARE(holder->items, (QStringList {"a", "b"}));
    // The root is found by its own name; a more general rule serves other classes.
    QCOMPARE(p.text(QStringLiteral("Form1"), QStringLiteral("Caption")),
             std::optional<QString>(QStringLiteral("Form1")));
    // The ways to get nullopt differ: here a rule exists but the class has no such property, next
    // no rule covers Hint, and last no object bears the name.
    QCOMPARE(p.text(QStringLiteral("Series3"), QStringLiteral("Nonsense")), std::nullopt);
    QCOMPARE(p.text(QStringLiteral("Series3"), QStringLiteral("Hint")), std::nullopt);
    QCOMPARE(p.text(QStringLiteral("Series9"), QStringLiteral("Caption")), std::nullopt);
    // A write to a name that nothing bears must simply return. There is no result to compare;
    // reaching the end of the test is the check.
    p.setText(QStringLiteral("Series9"), QStringLiteral("Caption"), QStringLiteral("x"));
}

void TestTranslator::objectPropertiesFindTheTreeAsItIsNow()
{
    QObject root;
    root.setObjectName(QStringLiteral("Form1"));
    auto *panel = new QObject(&root);
    // Made first but one level further down than the other Label1, so order of creation and depth
    // point to different objects.
    auto *deep = new Holder(panel);
    deep->setObjectName(QStringLiteral("Label1"));
    auto *shallow = new Holder(&root);
    shallow->setObjectName(QStringLiteral("Label1"));
    ObjectProperties p(root, {{"Holder", "Caption", "Title"}});
    const auto caption = [&p](const char *name) {
        return p.text(QLatin1String(name), QStringLiteral("Caption"));
    };

    // A child of the root comes before a grandchild made earlier, as findChild has it.
    p.setText(QStringLiteral("Label1"), QStringLiteral("Caption"), QStringLiteral("a"));
    QCOMPARE(shallow->title, QStringLiteral("a"));
    QVERIFY(deep->title.isEmpty());

    // Gone: the next of that name serves.
    delete shallow;
    p.setText(QStringLiteral("Label1"), QStringLiteral("Caption"), QStringLiteral("b"));
    QCOMPARE(deep->title, QStringLiteral("b"));

    // Renamed, made later, moved out of the window.
    deep->setObjectName(QStringLiteral("Label2"));
    // The old name must fail as well as the new one succeed, which rules out a name remembered
    // from an earlier search.
    QCOMPARE(caption("Label1"), std::nullopt);
    QCOMPARE(caption("Label2"), std::optional<QString>(QStringLiteral("b")));
    // Added after p was built, so a list of objects taken in the constructor would miss it.
    auto *later = new Holder(panel);
    later->setObjectName(QStringLiteral("Label3"));
    later->title = QStringLiteral("c");
    QCOMPARE(caption("Label3"), std::optional<QString>(QStringLiteral("c")));
    QObject elsewhere;
    // The object still exists and keeps its name, but only the tree under root is searched. Its
    // new parent now owns it and deletes it at the end of the test.
    later->setParent(&elsewhere);
    QCOMPARE(caption("Label3"), std::nullopt);
}

// Scripted properties and plain QObjects need no window, so the tests run without a GUI
// application.
QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
