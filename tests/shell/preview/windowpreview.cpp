// Not a test: the real main window started as the program starts it, for screenshots under a
// real display. --dark gives the application a dark palette first (as a dark desktop theme
// would); --splits N types N splits of a 10 km run through the entry fields.
#include "../windowcontrols.h"
#include "darkpalette.h"
#include "shell/startup.h"
#include "shell/tform1.h"
#include "widgets/maskedit.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QLatin1String("--dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    Startup program;
    const int at = int(args.indexOf(QLatin1String("--splits")));
    const int splits = at >= 0 ? args.value(at + 1).toInt() : 0;
    TForm1 &form = program.mainWindow();
    const WindowControls ui(form);
    for (int i = 0; i < splits; ++i) {
        ui.MaskEdit1->setText(QStringLiteral("00:0%1:%2").arg(4 + i % 2).arg(10 + 7 * i % 50));
        ui.MaskEdit3->setText(QStringLiteral("1000"));
        ui.BitBtn1->click();
    }
    return QApplication::exec();
}
