// The shell's smaller pieces: the error display, the table box as a line store, the dialog
// filters, the speed unit menu's checks, the settings file and the splash window.

#include "fakeplatform.h"
#include "shell/errordisplay.h"
#include "shell/filedialog.h"
#include "shell/qsettingsbackend.h"
#include "shell/qttranslations.h"
#include "shell/texteditlinestore.h"
#include "shell/tsplashscreen.h"
#include "shell/unitmenus.h"
#include "split/usererror.h"
#include "widgets/accelerators.h"
#include "widgets/recessedlabel.h"
#include "widgets/tweblabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Checks small shell units one at a time against literal expected values, with real Qt widgets, a
// real settings file in a temporary folder, and a fake platform that records the error boxes it is
// asked to show. A slot ending in _data fills a table of named rows, and Qt Test then runs the
// slot of the same name once per row, which reads its values with QFETCH. The class has no fields,
// and every slot builds the objects it needs, so the slots share no state and can run alone or in
// any order.
class TestShellParts : public QObject
{
    Q_OBJECT

private slots:
    void fullStopRule_data();
    void fullStopRule();
    void runCatchesErrors();
    void lineStoreCounts_data();
    void lineStoreCounts();
    void lineStoreAppendAfterFinalLineBreak();
    void lineStoreReplaceAndSetLines();
    void dialogFilters_data();
    void dialogFilters();
    void speedSentence_data();
    void speedSentence();
    void accelerators_data();
    void accelerators();
    void settingsFileRoundTrip();
    void splashWindow();
    void recessedTextIsDrawnThreeTimes();
    void qtWordsFollowTheSystemLanguage();
};

// The rows pin down a rule based on character order: a full stop is added only when the last
// character sorts after the full stop itself. Slash is the very next code, so "a/" becomes "a/.";
// minus is the one just before, so "a-" stays as it is. That is also why "Why?" gains a stop while
// "(x)" and a text ending in a blank do not. An empty text has no last character and stays empty.
void TestShellParts::fullStopRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // One case a line: clang-format would break the rows at each text.
    // clang-format off
    QTest::newRow("letter") << "Cannot open file a.txt" << "Cannot open file a.txt.";
    QTest::newRow("digit") << "Value 5" << "Value 5.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("question mark sorts after") << "Why?" << "Why?.";
    QTest::newRow("slash sorts after") << "a/" << "a/.";
    QTest::newRow("minus sorts before") << "a-" << "a-";
    QTest::newRow("bracket sorts before") << "(x)" << "(x)";
    QTest::newRow("blank") << "Total: " << "Total: ";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("non-ASCII letter") << "Åbn" << "Åbn.";
    // clang-format on
}

void TestShellParts::fullStopRule()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(errordisplay::withFullStop(text), shown);
}

// The return value tells a caller whether the action ran to its end: true with nothing shown, or
// false after exactly one error box. Both the program's own UserError and a plain standard
// exception must be caught here and not reach the caller.
void TestShellParts::runCatchesErrors()
{
    FakePlatform platform;
    QVERIFY(errordisplay::run(platform, nullptr, [] {}));
    QVERIFY(platform.calls.isEmpty());

    // Stays false only if the throw really leaves the action at once; the assignment after it must
    // not run.
    bool after = false;
    QVERIFY(!errordisplay::run(platform, nullptr, [&] {
        throw UserError(QStringLiteral("'x' is not a valid time"));
        after = true;
    }));
    QVERIFY(!after);
    QVERIFY(!errordisplay::run(platform, nullptr,
                               [] { throw std::runtime_error("disk on fire"); }));
    const QList<FakePlatform::Call> shown = platform.callsOf(FakePlatform::Kind::Error);
    QCOMPARE(shown.size(), 2);
    // The first text is the box's title and the second the message, which has passed through the
    // full stop rule: the thrown text had no stop, the shown one does.
    QCOMPARE(shown.at(0).texts,
             (QStringList {QStringLiteral("Stridemark"),
                           QStringLiteral("'x' is not a valid time.")}));
    // value(1) gives an empty string if the call recorded fewer texts, so a missing message fails
    // the comparison instead of reading past the list.
    QCOMPARE(shown.at(1).texts.value(1), QStringLiteral("disk on fire."));
}

// A line break ends a line and does not begin another, so "a\nb\n" holds two lines. Only one final
// break is absorbed this way: "a\n\n" is "a" followed by an empty line, and the empty text has no
// lines at all.
void TestShellParts::lineStoreCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList {};
    QTest::newRow("one line") << "a" << QStringList {"a"};
    QTest::newRow("final line break is no line") << "a\nb\n" << QStringList {"a", "b"};
    QTest::newRow("empty line inside counts") << "a\n\nb" << QStringList {"a", "", "b"};
    QTest::newRow("two final breaks") << "a\n\n" << QStringList {"a", ""};
    QTest::newRow("tabs kept") << "1\t2\t3" << QStringList {"1\t2\t3"};
}

void TestShellParts::lineStoreCounts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QPlainTextEdit edit;
    TextEditLineStore store(edit);
    // The text goes straight into the widget after the store was made, so the store has to work
    // from the widget's present content and not from a copy taken when it was constructed.
    edit.setPlainText(text);
    QCOMPARE(store.count(), lines.size());
    QCOMPARE(store.lines(), lines);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(store.line(i), lines.at(i));
    QCOMPARE(store.line(lines.size()), QString());
}

void TestShellParts::lineStoreAppendAfterFinalLineBreak()
{
    QPlainTextEdit edit;
    TextEditLineStore store(edit);
    // Appending to an empty box must not put a line break before the first line.
    store.append(QStringLiteral("header"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("header"));
    // The user ended the table with a line break: the row goes there, no empty line between.
    edit.setPlainText(QStringLiteral("header\n"));
    store.append(QStringLiteral("row 1"));
    QCOMPARE(store.lines(), (QStringList {"header", "row 1"}));
    // The box now ends in "row 1" without a break, so this time append has to add the break
    // itself. Together with the step before, this shows that it looks at how the text ends.
    store.append(QStringLiteral("row 2"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("header\nrow 1\nrow 2"));
}

void TestShellParts::lineStoreReplaceAndSetLines()
{
    QPlainTextEdit edit;
    TextEditLineStore store(edit);
    store.setLines({QStringLiteral("h"), QStringLiteral("a\tb"), QStringLiteral("c")});
    store.replace(1, QStringLiteral("x\ty"));
    store.replace(7, QStringLiteral("ignored"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("h\nx\ty\nc"));
    QCOMPARE(store.text(), QStringLiteral("h\nx\ty\nc"));
    store.clear();
    QCOMPARE(store.count(), 0);
}

// The filter string is a run of label and pattern pairs separated by bars. Each pair becomes one
// Qt filter with the pattern in brackets after the label, and semicolons between patterns become
// blanks, so "Texts|*.txt;*.rtf" gives "Texts (*.txt *.rtf)". A label that already names its
// pattern must not get it twice, as the bitmap row shows.
void TestShellParts::dialogFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qtFilters");
    QTest::newRow("open") << "Textfiles|*.txt|All|*.*"
                          << QStringList {"Textfiles (*.txt)", "All (*.*)"};
    QTest::newRow("save") << "Text files|*.txt|All|*.*"
                          << QStringList {"Text files (*.txt)", "All (*.*)"};
    QTest::newRow("picture names its pattern")
            << "Bitmaps (*.bmp)|*.bmp|All|*.*" << QStringList {"Bitmaps (*.bmp)", "All (*.*)"};
    QTest::newRow("several patterns") << "Texts|*.txt;*.rtf" << QStringList {"Texts (*.txt *.rtf)"};
}

void TestShellParts::dialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, qtFilters);
    FileDialog dialog(FileDialog::Kind::Open, QStringLiteral("D"), filter, QStringLiteral("txt"),
                      nullptr);
    QCOMPARE(dialog.qtFilters(), qtFilters);
    dialog.setFileName(QStringLiteral("/tmp/last.txt"));
    // The request carries the converted filters, not the string with bars, along with the suffix
    // and the file name set just before.
    const Platform::FileRequest request = dialog.request();
    QCOMPARE(request.filters, qtFilters);
    QCOMPARE(request.defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(request.fileName, QStringLiteral("/tmp/last.txt"));
}

void TestShellParts::speedSentence_data()
{
    // The sentence under the table that names the speed unit, one per unit.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("english");
    using units::SpeedUnit;
    // The unit travels as an int, which Qt Test can store in a column without further
    // registration, and is cast back in the test. The comparison is exact, so the capital in "Mph"
    // here and the small letter in "mph" for the 100 m unit both matter.
    QTest::newRow("Kmt1") << int(SpeedUnit::Kmt) << "Speed and pace in km/h and min/km";
    QTest::newRow("Mph1") << int(SpeedUnit::Mph) << "Speed and pace in Mph and min/mile";
    QTest::newRow("Kmtmin100m1") << int(SpeedUnit::KmtMin100m)
                                 << "Speed and pace in km/h and min/100m";
    QTest::newRow("Mphmin100m1") << int(SpeedUnit::MphMin100m)
                                 << "Speed and pace in mph and min/100m";
}

void TestShellParts::speedSentence()
{
    QFETCH(int, unit);
    QFETCH(QString, english);
    // Looks the sentence up in English explicitly, so the result does not depend on which language
    // is active.
    const i18n::StringLookup lookup = i18n::lookupIn(i18n::English);
    QCOMPARE(lookup(unitmenus::speedSentenceId(units::SpeedUnit(unit))), english);
}

// Marks already given are kept, and the other texts get their first letter that is still free,
// compared without regard to case. After "&Delete" has taken D, "Discard" falls to i and "Don't"
// to o. A doubled ampersand is a visible character and not a mark, so "A && B" still needs one; it
// takes A, which leaves nothing for "a". Texts with no free letter stay unmarked.
void TestShellParts::accelerators_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("Qt's English box") << QStringList {"&Save", "Discard", "Cancel"}
                                      << QStringList {"&Save", "&Discard", "&Cancel"};
    QTest::newRow("a letter taken") << QStringList {"&Delete", "Discard", "Don't"}
                                    << QStringList {"&Delete", "D&iscard", "D&on't"};
    QTest::newRow("kept where given") << QStringList {"Gem", "&Kassér", "Annull&ér"}
                                      << QStringList {"&Gem", "&Kassér", "Annull&ér"};
    QTest::newRow("an ampersand shown")
            << QStringList {"A && B", "a"} << QStringList {"&A && B", "a"};
    QTest::newRow("nothing left") << QStringList {"&ab", "ba", "..."}
                                  << QStringList {"&ab", "&ba", "..."};
}

void TestShellParts::accelerators()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, marked);
    QList<QPushButton *> owned;
    QList<QAbstractButton *> buttons;
    for (const QString &text : texts) {
        owned << new QPushButton(text);
        buttons << owned.constLast();
    }
    accelerators::giveEach(buttons);
    // The texts are copied and the buttons deleted before the comparison, because a failing
    // QCOMPARE returns from the function at once and would leak the buttons.
    QStringList shown;
    for (QAbstractButton *button : buttons)
        shown << button->text();
    qDeleteAll(owned);
    QCOMPARE(shown, marked);
}

void TestShellParts::settingsFileRoundTrip()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    const QString key = QStringLiteral("\\software\\norvexa\\split\\1.0");
    {
        QSettingsBackend settings(file);
        QVERIFY(settings.open(key));
        // A value that is not there reads as nullopt, which keeps it apart from a stored 0, as
        // View3D shows further down.
        QCOMPARE(settings.readInt(QStringLiteral("Language")), std::nullopt);
        QVERIFY(settings.writeInt(QStringLiteral("Language"), 1));
        QVERIFY(settings.writeInt(QStringLiteral("View3D"), 0));
        settings.close();
        // After close no key is open, so a write has to report failure.
        QVERIFY(!settings.writeInt(QStringLiteral("Closed"), 1));
    }
    {
        // Plain QSettings plants a value that is not a number, under the same key written with
        // forward slashes and no leading one. The block ends before the file is read again, since
        // the destructor of QSettings is what writes pending changes out.
        QSettings raw(file, QSettings::IniFormat);
        raw.setValue(QStringLiteral("software/norvexa/split/1.0/DistUnit"), QStringLiteral("x"));
    }
    // A second backend on the same file, so the values must come from the disk and not from the
    // first object's memory.
    QSettingsBackend settings(file);
    QVERIFY(settings.open(key));
    QCOMPARE(settings.readInt(QStringLiteral("Language")), std::optional<int>(1));
    QCOMPARE(settings.readInt(QStringLiteral("View3D")), std::optional<int>(0));
    // Text that is no number reads like a missing value, not as 0.
    QCOMPARE(settings.readInt(QStringLiteral("DistUnit")), std::nullopt);
}

void TestShellParts::splashWindow()
{
    TSplashscreen splash;
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(splash.size(), QSize(293, 72));
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(splash.Bevel1->geometry(), QRect(0, 0, 293, 72));
    QCOMPARE(splash.Image1->geometry(), QRect(24, 16, 33, 41));
    QVERIFY(!splash.Image1->pixmap().isNull());
    QCOMPARE(splash.siLabel1->text(), QStringLiteral("Stridemark 1.0"));
    QCOMPARE(splash.siLabel1->pos(), QPoint(80, 12));
    QCOMPARE(splash.siLabel1->font().family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(splash.siLabel1->font().pointSize(), 10);
    QVERIFY(splash.siLabel1->font().bold());
    QCOMPARE(splash.siLabel1->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(splash.siLabel2->pos(), QPoint(80, 30));
    QVERIFY(splash.siLabel2->font().bold());
    QCOMPARE(splash.siLabel2->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // Asks isHidden and not isVisible: before the window is shown, isVisible would be false for
    // any of its labels.
    QVERIFY(splash.WebLabel1->isHidden());
    // Placed as designed, as wide as the home page's address, inside the about box's frame.
    QCOMPARE(splash.WebLabel1->pos(), QPoint(80, 48));
    QCOMPARE(splash.WebLabel1->width(),
             splash.WebLabel1->fontMetrics().horizontalAdvance(splash.WebLabel1->text()));
    QVERIFY(splash.WebLabel1->geometry().right() < 293 - 8);
    // Its top, 73, lies below the 72 pixels of the splash, so the label is out of sight until the
    // window is made taller. At the height of 120 used below, its 30 pixels fit.
    QCOMPARE(splash.siLabel3->geometry(), QRect(24, 73, 241, 30));
    QVERIFY(splash.siLabel3->wordWrap());

    // The about box makes the window taller; the bevel follows the client area.
    splash.show();
    splash.resize(293, 120);
    // Retries for a while, as the resize of a shown window may take effect only once events have
    // been processed.
    QTRY_COMPARE(splash.Bevel1->geometry(), QRect(0, 0, 293, 120));
}

void TestShellParts::recessedTextIsDrawnThreeTimes()
{
    RecessedLabel label(QStringLiteral("I"));
    QPalette palette = label.palette();
    // Four pure, distinct colours let every painted pixel be traced to the background or to one of
    // the three drawings of the letter.
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Light, QColor(0, 255, 0));
    palette.setColor(QPalette::Dark, QColor(0, 0, 255));
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    QFont font = label.font();
    font.setPixelSize(20);
    // Smoothed edges would blend the colours, and the exact comparison of pixels below would then
    // miss them or find the wrong extent.
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.resize(40, 40);
    const QImage image = label.grab().toImage();
    // For each colour, the leftmost column and topmost row in which it was painted.
    const auto extent = [&](const QColor &colour) {
        // INT_MAX stands for a colour that was not found. Column and row are minimised separately,
        // so the result is the corner of the painted area and need not be a painted pixel itself.
        QPoint first(INT_MAX, INT_MAX);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    first = QPoint(qMin(first.x(), x), qMin(first.y(), y));
        return first;
    };
    const QPoint text = extent(QColor(255, 0, 0));
    const QPoint shadow = extent(QColor(0, 0, 255));
    const QPoint highlight = extent(QColor(0, 255, 0));
    // Must come before the subtraction: if neither colour were painted, both points would be equal
    // and the difference would say nothing about the drawing.
    QVERIFY(text.x() != INT_MAX);
    // The dark copy sits one pixel to the right of the text and one above it.
    QCOMPARE(shadow - text, QPoint(1, -1));
    // The highlight lies under both: only its lower right edge shows.
    QVERIFY(highlight.x() != INT_MAX);
    QVERIFY(highlight.x() >= text.x());
}

// The buttons of the message boxes speak the system's language, whatever the program's own.
void TestShellParts::qtWordsFollowTheSystemLanguage()
{
    // Builds a new box at every call, so that the button's text is looked up with the translators
    // installed at that moment.
    const auto cancelText = [] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QString(),
                        QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    };
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    {
        // The inner block sets the owner's lifetime: the translation hangs on this object and has
        // to be removed when the block ends.
        QObject owner;
        // The locale is named outright, so the outcome does not follow the language of the machine
        // running the test.
        QVERIFY(qttranslations::install(QLocale(QLocale::Danish, QLocale::Denmark), &owner));
        QCOMPARE(cancelText(), QStringLiteral("Annuller"));
    }
    // Gone with its owner.
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    QObject owner;
    // With no Zulu words to load, install must return false and leave no half-made translator
    // among the owner's children.
    QVERIFY(!qttranslations::install(QLocale(QLocale::Zulu, QLocale::SouthAfrica), &owner));
    QVERIFY(owner.children().isEmpty());
}

// Creates the QApplication that the widgets need before any slot runs. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestShellParts)
#include "tst_shellparts.moc"
