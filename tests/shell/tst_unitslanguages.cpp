// The unit submenus and the language switch in the real window: what a choice changes at once,
// what it leaves alone, and the window's texts in Danish and back in English.

#include "windowfixture.h"

#include "chart/chartmodel.h"
#include "chart/chartwidget.h"
#include "shell/filedialog.h"
#include "shell/formproperties.h"
#include "split/linestore.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using Kind = FakePlatform::Kind;

namespace {

// Looks the action up by object name anywhere below the window. findChild returns null for an
// unknown name and the callers use the pointer unchecked, so a name in a data row must match an
// existing action letter for letter.
QAction *action(WindowControls &f, const QString &name)
{
    return f.findChild<QAction *>(name);
}

// Every property the tables name, as the window shows it now.
QMap<QString, QString> tableTargets(WindowControls &f)
{
    const std::unique_ptr<i18n::ObjectProperties> p = formproperties::bind(f.window);
    const i18n::TranslationTables &t = f.siLang1.tables();
    QMap<QString, QString> values;
    // Caption and hint rows are keyed by the component name alone. The suffix added here keeps a
    // component that has both from overwriting one entry with the other, and gives these keys the
    // same Component.Property form as those of the other two tables.
    for (const i18n::TableRow &row : t.captions.rows)
        values[row.key + ".Caption"] = p->text(row.key, "Caption").value_or("<none>");
    for (const i18n::TableRow &row : t.hints.rows)
        values[row.key + ".Hint"] = p->text(row.key, "Hint").value_or("<none>");
    // These keys already hold both names, so they are cut at the dot: "MaskEdit1.Text" gives
    // "MaskEdit1" and "Text". A key without a dot would leave no second part to read. The lines
    // are joined with commas so that a list fits in one map value.
    for (const i18n::TableRow &row : t.multiLines.rows) {
        const QStringList parts = row.key.split('.');
        values[row.key] = p->lines(parts[0], parts[1]).value_or(QStringList {"<none>"}).join(',');
    }
    for (const i18n::TableRow &row : t.otherStrings.rows) {
        const QStringList parts = row.key.split('.');
        values[row.key] = p->text(parts[0], parts[1]).value_or("<none>");
    }
    return values;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". Every test
// builds its own window, so a unit or language chosen in one does not reach the next, and a test
// that needs Danish has to switch to it itself.
class TestUnitsLanguages : public QObject
{
    Q_OBJECT

private slots:
    void distanceUnit_data();
    void distanceUnit();
    void speedUnit_data();
    void speedUnit();
    void unitChangeLeavesTableAndChart();
    void mileInEightMinutes_data();
    void mileInEightMinutes();

    void designTextsComeFromTheTables();
    void danishTextsOfEveryKindOfControl_data();
    void danishTextsOfEveryKindOfControl();
    void englishDanishEnglishRestoresExactly();
    void entryFieldsComeBackAsDanishLeftThem();
    void totalsOfTheTablesAreDerivedFrom();
    void statusBarAndHeaderInDanish();
    void choosingTheActiveLanguageStillUpdates();
    void outOfRangeLanguageIsRefused();
    void twoWindowsHaveTheirOwnLanguage();
};

// The factors are how many of the unit make one kilometer. Yards is 1000 / 0.9144 =
// 1093.6132983377079. Miles is 1 / 1.609 = 0.6215040397762586, so a mile counts as 1.609 km here,
// not 1.609344; using the longer figure would change the expected value.
void TestUnitsLanguages::distanceUnit_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<double>("unitsPerKm");
    QTest::addColumn<QString>("label");
    QTest::newRow("Meter") << "Meter1" << 1000.0 << "(Meter)";
    QTest::newRow("Kilometer") << "Kilometer1" << 1.0 << "(Kilometer)";
    QTest::newRow("Yards") << "Yards1" << 1093.6132983377079 << "(Yards)";
    QTest::newRow("Miles") << "Miles1" << 0.6215040397762586 << "(Miles)";
}

void TestUnitsLanguages::distanceUnit()
{
    QFETCH(QString, item);
    QFETCH(double, unitsPerKm);
    QFETCH(QString, label);
    WindowFixture w;
    WindowControls &f = w.ui;
    // Through the menu item, as a click runs it; twice, as choosing the checked unit again.
    for (int i = 0; i < 2; ++i) {
        action(f, item)->trigger();
        // Comparing with a list of one also proves that the item chosen before has lost its check
        // mark.
        QCOMPARE(checkedItems(f.Distanceenhed1), QStringList {item});
        QCOMPARE(f.runningState().UnitsPerKm, unitsPerKm); // exact, to the last digit
        for (QLabel *l : {f.Label3, f.Label4}) {
            QCOMPARE(l->text(), label);
            // A label that kept the width of its former text would cut off a longer unit name or
            // leave a gap after a shorter one.
            QCOMPARE(l->width(), l->sizeHint().width());
        }
    }
    // The two submenus are independent: choosing a distance unit leaves the speed unit at the one
    // the window starts with.
    QCOMPARE(checkedItems(f.Hastighedsenhed1), QStringList {"Kmt1"});
}

void TestUnitsLanguages::speedUnit_data()
{
    // The item is the object name of the action to trigger. The sentence depends on both the speed
    // unit and the language, so the four units are listed once for each language.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("km/h") << "Kmt1" << i18n::English << "Speed and pace in km/h and min/km";
    QTest::newRow("mph") << "Mph1" << i18n::English << "Speed and pace in Mph and min/mile";
    QTest::newRow("km/h 100 m") << "Kmtmin100m1" << i18n::English
                                << "Speed and pace in km/h and min/100m";
    QTest::newRow("mph 100 m") << "Mphmin100m1" << i18n::English
                               << "Speed and pace in mph and min/100m";
    QTest::newRow("km/t da") << "Kmt1" << i18n::Danish << "Hastighed og pace i km/t og min/km";
    QTest::newRow("mph da") << "Mph1" << i18n::Danish << "Hastighed og pace i Mph og min/mile";
    QTest::newRow("mph 100 m da") << "Mphmin100m1" << i18n::Danish
                                  << "Hastighed og pace i mph og min/100m";
    QTest::newRow("km/t 100 m da")
            << "Kmtmin100m1" << i18n::Danish << "Hastighed og pace i km/t og min/100m";
}

void TestUnitsLanguages::speedUnit()
{
    QFETCH(QString, item);
    QFETCH(int, language);
    QFETCH(QString, sentence);
    WindowFixture w;
    WindowControls &f = w.ui;
    // The language goes first, so that the unit choice itself has to build its sentence in the
    // language in force. The English rows need no switch, because a new window is in English.
    if (language == i18n::Danish)
        f.Dansk1->trigger();
    action(f, item)->trigger();
    QCOMPARE(checkedItems(f.Hastighedsenhed1), QStringList {item});
    QCOMPARE(f.Label7->text(), sentence);
    QCOMPARE(f.Label7->width(), f.Label7->sizeHint().width());
    // The sentence fits beside the table box's panel.
    QVERIFY(f.Label7->geometry().right() < f.Panel1->width());
}

void TestUnitsLanguages::unitChangeLeavesTableAndChart()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    const QStringList table = f.splitTable().lines();
    // The revision is compared besides the title because a series refilled with the same points
    // would look unchanged, while its revision could still tell that it was written.
    const std::uint64_t revision = f.chart()->model().series(mainseries::CurrentSplit).revision();
    const QString axisTitle = f.chart()->model().rightAxisTitle;
    // The total must stay the same number after the switch. Converting it would turn 1000 into
    // about 0.62 miles, yet the table would still say 1000.
    const double totalDistance = f.runningState().TotalDistance;

    f.Miles1->trigger();
    f.Mph1->trigger();
    QCOMPARE(f.splitTable().lines(), table);
    QCOMPARE(f.chart()->model().series(mainseries::CurrentSplit).revision(), revision);
    QCOMPARE(f.chart()->model().rightAxisTitle, axisTitle);
    QCOMPARE(f.runningState().TotalDistance, totalDistance);

    // Update recomputes the row in the units now in force: 1000 miles in five minutes.
    f.BitBtn2->click();
    // 1000 miles in 5 minutes is 1000 / (5 / 60) = 12000 miles an hour. The pace is 300 s / 1000 =
    // 0.3 s a mile, which shows as 00:00:00 in whole seconds. With a single row, the split cells
    // and the total cells are equal.
    QCOMPARE(f.splitTable().line(1),
             QStringLiteral("1\t00:05:00\t1000\t00:00:00\t12000.00\t00:05:00\t1000\t00:00:00\t"
                            "12000.00"));
}

void TestUnitsLanguages::mileInEightMinutes_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("panels");
    QTest::newRow("english") << i18n::English
                             << QStringList {"Ave. speed:  7.50", "Ave. pace:  0:08:00",
                                             "Ave. split: 0:08:00", "Total: 0:08:00"};
    QTest::newRow("danish") << i18n::Danish
                            << QStringList {"Snit hast.  7.50", "Snit pace:  0:08:00",
                                            "Snitsplit:  0:08:00", "Total: 0:08:00"};
}

// One mile in 8 minutes is 60 / 8 = 7.50 miles an hour and a pace of 8 minutes a mile. With one
// split, the average split and the total are 8 minutes too, so all four panels can be checked by
// hand.
void TestUnitsLanguages::mileInEightMinutes()
{
    QFETCH(int, language);
    QFETCH(QStringList, panels);
    WindowFixture w;
    WindowControls &f = w.ui;
    if (language == i18n::Danish)
        f.Dansk1->trigger();
    // Both units are set before the split goes in. A unit change does not recompute rows already
    // in the table, so a split inserted earlier would keep its old speed and pace until the next
    // Update.
    f.Miles1->trigger();
    f.Mph1->trigger();
    w.insertSplit(QStringLiteral("000800"), QStringLiteral("1"));
    QCOMPARE(f.splitTable().line(1),
             QStringLiteral("1\t00:08:00\t1.00\t00:08:00\t7.50\t00:08:00\t1.00\t00:08:00\t7.50"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.statusPanel(i)->text(), panels[i]);
}

// Nothing is clicked or typed here: the texts are read from a window just built, so they have to
// be in place without a language switch.
void TestUnitsLanguages::designTextsComeFromTheTables()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    QCOMPARE(f.windowTitle(), QStringLiteral("Stridemark 1.0"));
    QCOMPARE(f.chart()->model().series(mainseries::CurrentSplit).title,
             QStringLiteral("Splitspeed"));
    QCOMPARE(f.chart()->model().series(mainseries::Compare2Split).title,
             QStringLiteral("CompareSplit"));
    QCOMPARE(f.chart()->model().series(mainseries::Average).title, QStringLiteral("Average"));
    QCOMPARE(f.chart()->model().series(mainseries::Compare1Split).valueFormat,
             QStringLiteral("#,##0.###"));
    QCOMPARE(f.SavePictureDialog1->filter(), QStringLiteral("Bitmaps (*.bmp)|*.bmp|All|*.*"));
    QCOMPARE(f.MaskEdit1->editMask(), QStringLiteral("!90:00:00;1;_"));
    // The digit signs trade places between the two masks. In a Qt input mask 9 demands a digit and
    // 0 lets it be left out, so 90:00:00 becomes 09:99:99, where only the first hour digit may be
    // missing. The blank character stays the underscore.
    QCOMPARE(f.MaskEdit1->inputMask(), QStringLiteral("09:99:99;_"));
    QCOMPARE(f.SpeedButton7->toolTip(), QStringLiteral("3D on/off"));
    QCOMPARE(f.SpeedButton1->toolTip(), QStringLiteral("Open file"));
    QCOMPARE(f.ActiveLanguage(), i18n::English);
    // Every row names something the window has, except the series' percent formats.
    for (auto [key, value] : tableTargets(f).asKeyValueRange()) {
        if (!key.endsWith(QLatin1String(".PercentFormat")))
            QVERIFY2(value != QLatin1String("<none>"), qPrintable(key));
    }
}

void TestUnitsLanguages::danishTextsOfEveryKindOfControl_data()
{
    // The name is an object name, with ".Hint" added where the tool tip is meant instead of the
    // caption. An ampersand in a text marks the shortcut letter and is part of what is compared.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("window") << "Form1"
                            << "Stridemark 1.0";
    QTest::newRow("menu") << "Filer1"
                          << "&Filer";
    QTest::newRow("submenu") << "Hastighedsenhed1"
                             << "&Hastighedsenhed";
    QTest::newRow("menu item bound to action") << "Open2" << QString::fromUtf8("Å&bn");
    QTest::newRow("action") << "PrintMemo" << QString::fromUtf8("&Udskriv værdier");
    QTest::newRow("speed item") << "Kmtmin100m1"
                                << "Km/t, min/&100m";
    QTest::newRow("label") << "Label10"
                           << "Aktuel";
    QTest::newRow("time label") << "Label1"
                                << "(tt:mm:ss)";
    QTest::newRow("button") << "BitBtn1" << QString::fromUtf8("Ind&sæt");
    QTest::newRow("check box") << "CheckBox1"
                               << "Gennemsnit";
    QTest::newRow("series button") << "SpeedButton9"
                                   << "Split";
    QTest::newRow("hint") << "BitBtn3.Hint"
                          << "Slet alle splits";
    QTest::newRow("glyph hint") << "SpeedButton3.Hint"
                                << "Nulstil grafik";
    QTest::newRow("radio item") << "RadioGroup1Item0"
                                << "Hast.";
    QTest::newRow("series title") << "Series4"
                                  << "Totalhast.";
}

void TestUnitsLanguages::danishTextsOfEveryKindOfControl()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    WindowFixture w;
    WindowControls &f = w.ui;
    f.Dansk1->trigger();
    QCOMPARE(f.ActiveLanguage(), i18n::Danish);
    // findChild searches only below the window and cannot return the window itself, so "Form1" is
    // handled apart. For the others the part before the dot is the object name: "BitBtn3.Hint"
    // looks for "BitBtn3".
    QObject *object = name == QLatin1String("Form1")
            ? &f.window
            : f.findChild<QObject *>(name.section('.', 0, 0));
    QVERIFY2(object, qPrintable(name));
    QString shown;
    // Hints are tested first, because their objects are buttons as well and would otherwise give
    // their caption. What matches none of the casts is taken as a chart series, whose id is the
    // number after the six letters of "Series": "Series4" gives 4.
    if (name.endsWith(QLatin1String(".Hint")))
        shown = qobject_cast<QWidget *>(object)->toolTip();
    else if (auto *window = qobject_cast<QMainWindow *>(object))
        shown = window->windowTitle();
    else if (auto *menu = qobject_cast<QMenu *>(object))
        shown = menu->title();
    else if (auto *a = qobject_cast<QAction *>(object))
        shown = a->text();
    else if (auto *label = qobject_cast<QLabel *>(object))
        shown = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        shown = button->text();
    else
        shown = f.chart()->model().series(SeriesId(name.mid(6).toInt())).title;
    QCOMPARE(shown, text);
}

void TestUnitsLanguages::englishDanishEnglishRestoresExactly()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // Time mode and kilometers are chosen, neither being what the window starts with, so a
    // language switch that put the starting choices back would show. Both are set before the
    // English snapshot, which therefore contains them.
    f.RadioGroup1Items->button(2)->click();
    f.Kilometer1->trigger();
    const QMap<QString, QString> english = tableTargets(f);

    f.Dansk1->trigger();
    const QMap<QString, QString> danish = tableTargets(f);
    QCOMPARE(danish.value("Label3.Caption"), QStringLiteral("(Kilometer)"));
    QCOMPARE(danish.value("Label7.Caption"), QStringLiteral("Hastighed og pace i km/t og min/km"));
    // The Danish cells of the entry fields are put in, then Update writes the totals again,
    // and their change handlers the split fields.
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:00:00"));
    // A split is the total less the total so far. Update has just written that same total, so
    // 1000.00 - 1000 leaves 0.00, and 5 minutes less 5 minutes leaves 00:00:00.
    QCOMPARE(f.MaskEdit3->text(), QStringLiteral("0.00"));
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:05:00"));
    QCOMPARE(f.MaskEdit4->text(), QStringLiteral("1000.00"));
    QCOMPARE(f.displayMode(), 2); // the selected radio item stays selected

    f.English1->trigger();
    QMap<QString, QString> back = tableTargets(f);
    // The entry fields have no English cells: they stay as Danish left them (its Update wrote
    // the totals as Update writes them). Everything else is back exactly.
    for (const char *field :
         {"MaskEdit1.Text", "MaskEdit2.Text", "MaskEdit3.Text", "MaskEdit4.Text"}) {
        // Each field is first held against its Danish value and then overwritten with the English
        // one, so that the comparison of the whole maps below covers every other property without
        // a list of exceptions.
        QCOMPARE(back.value(field), danish.value(field));
        back[field] = english.value(field);
    }
    QCOMPARE(back, english);
    QVERIFY(f.English1->isChecked());
    QVERIFY(!f.Dansk1->isChecked());
}

void TestUnitsLanguages::entryFieldsComeBackAsDanishLeftThem()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    f.Dansk1->trigger();
    // The digits fill the mask from the left, so 001230 reads 00:12:30. Leaving Danish has to keep
    // this text and the 400, because the values typed under English replace them in the fields
    // before Danish is chosen again.
    w.typeTime(f.MaskEdit1, QStringLiteral("001230"));
    w.typeText(f.MaskEdit3, QStringLiteral("400"));
    f.English1->trigger();
    w.typeTime(f.MaskEdit1, QStringLiteral("000100"));
    w.typeText(f.MaskEdit3, QStringLiteral("7"));
    f.Dansk1->trigger();
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:12:30"));
    QCOMPARE(f.MaskEdit3->text(), QStringLiteral("400"));
}

void TestUnitsLanguages::totalsOfTheTablesAreDerivedFrom()
{
    // The tables' texts for the total fields go in as totals not typed: the splits follow them
    // at once, unless a total is below the total so far. The tables' total time of 0 is below
    // the last Insert's: no split of the step back's size, the split time keeps the tables'
    // text. Under "HH:mm:ss" Update then writes a total of 0 as the same "00:00:00", and the
    // split time stays so.
    WindowFixture w(RegionalSettings::withComma());
    QVERIFY(w.activated);
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // The row deleted by hand: Update finds nothing to count.
    f.splitTable().setLines({f.splitTable().line(0)});
    // The calls recorded so far are dropped, so the check for errors below speaks only of the
    // language switch.
    w.platform.clearCalls();

    f.Dansk1->trigger();
    QVERIFY(w.platform.errors().isEmpty());
    QCOMPARE(f.MaskEdit2->text(), QStringLiteral("00:00:00"));
    QCOMPARE(f.MaskEdit1->text(), QStringLiteral("00:00:00"));
    // The distance text did change under Update: its split is Update's zero split.
    QCOMPARE(f.MaskEdit4->text(), QStringLiteral("0,00"));
    QCOMPARE(f.MaskEdit3->text(), QStringLiteral("0,00"));
    // Only the header line is left in the table, so Update adds up no rows and the 5 minutes of
    // the deleted split are gone from the running total.
    QCOMPARE(f.runningState().TotalTime, 0.0);
}

void TestUnitsLanguages::statusBarAndHeaderInDanish()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    // The split is inserted while the window is in English, which gives the table an English
    // header. The Danish panels checked below therefore come from the switch: 1000 m in 5 minutes
    // is 12.00 km/h and 5 minutes a kilometer.
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    f.Dansk1->trigger();
    QCOMPARE(f.statusPanel(0)->text(), QStringLiteral("Snit hast.  12.00"));
    QCOMPARE(f.statusPanel(1)->text(), QStringLiteral("Snit pace:  0:05:00"));
    QCOMPARE(f.statusPanel(2)->text(), QStringLiteral("Snitsplit:  0:05:00"));
    QCOMPARE(f.statusPanel(3)->text(), QStringLiteral("Total: 0:05:00"));
    // The header stays in the language the table was started in, until Erase all.
    QVERIFY(f.splitTable().line(0).contains(QLatin1String("S-time")));
    // The answer has to be queued before the click, since the question is asked while the click is
    // being handled.
    w.platform.confirmations.enqueue(true);
    f.BitBtn3->click();
    const QList<FakePlatform::Call> asked = w.platform.callsOf(Kind::Confirm);
    QCOMPARE(asked.size(), 1);
    // Only the question is translated; the title "Confirm" is the same in Danish.
    QCOMPARE(asked[0].texts, (QStringList {"Confirm", "Slet alle splittider?"}));
    QCOMPARE(f.splitTable().lines(),
             QStringList {"#\tS-tid\tS-dist.\tS-pace\tS-hast.\tT-tid\tT-dist.\tT-pace\tT-hast."});
}

void TestUnitsLanguages::choosingTheActiveLanguageStillUpdates()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    w.insertSplit(QStringLiteral("000500"), QStringLiteral("1000"));
    // A row renumbered by hand, which Update numbers again.
    f.splitTable().replace(1, QLatin1Char('7') + f.splitTable().line(1).mid(1));
    // A text that no language or unit produces: it can disappear only if the label is written
    // again, even though the language stays the same.
    f.Label7->setText(QStringLiteral("stale"));
    const QString title = f.windowTitle();
    f.English1->trigger();
    // Twelve characters take in the row number, the time and the first digit of the distance: 1 +
    // 1 + 8 + 1 + 1. That is enough to see the 7 turned back into 1.
    QCOMPARE(f.splitTable().line(1).left(12), QStringLiteral("1\t00:05:00\t1"));
    QCOMPARE(f.Label7->text(), QStringLiteral("Speed and pace in km/h and min/km"));
    QCOMPARE(f.windowTitle(), title);
    QVERIFY(f.English1->isChecked());
}

void TestUnitsLanguages::outOfRangeLanguageIsRefused()
{
    WindowFixture w;
    WindowControls &f = w.ui;
    // Danish is chosen first so that a refusal which fell back to English would be noticed; in a
    // window still in English it would look like no change.
    f.Dansk1->trigger();
    const QMap<QString, QString> before = tableTargets(f);
    const Outcome refused = f.session().setLanguage(3);
    QVERIFY(refused.isRefused());
    QCOMPARE(refused.error(),
             QStringLiteral("3 - is not a valid property value !\r"
                            "Value must be within [1..NumOfLanguages] !"));
    QCOMPARE(f.ActiveLanguage(), i18n::Danish);
    // A refused choice must not leave the window half switched, so all the texts named by the
    // tables are compared, not just the language number.
    QCOMPARE(tableTargets(f), before);
}

void TestUnitsLanguages::twoWindowsHaveTheirOwnLanguage()
{
    WindowFixture one;
    WindowFixture two;
    // Both windows exist before the switch, so a language shared between them would show in the
    // second one, in its button text as well as in the strings it looks up by key.
    one.ui.Dansk1->trigger();
    QCOMPARE(two.ui.ActiveLanguage(), i18n::English);
    QCOMPARE(two.ui.BitBtn1->text(), QStringLiteral("&Insert"));
    QCOMPARE(two.ui.LookupString(QStringLiteral("IDS_35")), QStringLiteral("Delete all splits?"));
    QCOMPARE(one.ui.LookupString(QStringLiteral("IDS_35")),
             QStringLiteral("Slet alle splittider?"));
}

QTEST_MAIN(TestUnitsLanguages)
#include "tst_unitslanguages.moc"
