#pragma once

#include "decimalrows.h"
#include "fakeplatform.h"
#include "shell/fonts.h"
#include "shell/tform1.h"
#include "split/regionalsettings.h"
#include "widgets/maskedit.h"
#include "windowcontrols.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

// The real main window over the scripted platform, shown and active so focus and keys behave as
// they do for a user.
struct WindowFixture
{
    // settings, when given, is the store the window reads at start and writes at close.
    explicit WindowFixture(const RegionalSettings &rs = RegionalSettings::withPoint(),
                           SettingsBackend *settings = nullptr)
        : regional(rs), form(start(settings)), ui(*form)
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        activated = QTest::qWaitForWindowActive(form.get());
    }

    // Types into a time field from its first position, over what it shows.
    static void typeTime(MaskEdit *edit, const QString &digits)
    {
        edit->setFocus(Qt::OtherFocusReason);
        edit->home(false);
        QTest::keyClicks(edit, digits);
    }

    // Replaces the text of a plain field by typing.
    static void typeText(QLineEdit *edit, const QString &text)
    {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A split typed into the split fields and inserted with Enter.
    void insertSplit(const QString &timeDigits, const QString &distance)
    {
        typeTime(ui.MaskEdit1, timeDigits);
        typeText(ui.MaskEdit3, distance);
        QTest::keyClick(ui.MaskEdit3, Qt::Key_Return);
    }

    // A number as the regional settings write it: "1000.00" or "1000,00".
    QString num(QString text) const
    {
        return text.replace(QLatin1Char('.'), regional.decimalSeparator);
    }

    RegionalSettings regional;
    FakePlatform platform;
    std::unique_ptr<TForm1> form;
    // The window's controls, found by name.
    WindowControls ui;
    bool activated = false;

private:
    std::unique_ptr<TForm1> start(SettingsBackend *settings)
    {
        platform.settingsInUse = settings;
        fonts::registerSubstitutes();
        return std::make_unique<TForm1>(platform, regional);
    }
};

// The object names of a submenu's checked items, in menu order.
inline QStringList checkedItems(const QMenu *menu)
{
    QStringList names;
    for (const QAction *item : menu->actions())
        if (item->isChecked())
            names << item->objectName();
    return names;
}
