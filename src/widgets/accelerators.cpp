#include "widgets/accelerators.h"

#include <QAbstractButton>

namespace accelerators {

namespace {

// The letter after a lone '&'; a null QChar when there is none ("&&" is an ampersand).
QChar marked(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}

} // namespace

QString withAccelerator(const QString &text, QSet<QChar> &used)
{
    if (const QChar letter = marked(text); !letter.isNull()) {
        used.insert(letter);
        return text;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (!c.isLetterOrNumber() || used.contains(c.toLower()))
            continue;
        used.insert(c.toLower());
        QString result = text;
        result.insert(i, QLatin1Char('&'));
        return result;
    }
    return text;
}

void giveEach(const QList<QAbstractButton *> &buttons)
{
    // The accelerators the buttons have come first, so none is taken from them.
    QSet<QChar> used;
    for (const QAbstractButton *button : buttons)
        if (const QChar letter = marked(button->text()); !letter.isNull())
            used.insert(letter);
    for (QAbstractButton *button : buttons)
        button->setText(withAccelerator(button->text(), used));
}

} // namespace accelerators
