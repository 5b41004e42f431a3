/*
 * Asks the user about each copy left by a cut-off save and carries out the answer. offerAll()
 * builds one dialog per copy, runs it modally through the platform and then reads choice(). Each
 * button stores its own Choice and accepts the dialog; closing it any other way leaves
 * Choice::None, for which nothing is done.
 */
#include "shell/keptcopydialog.h"

#include "i18n/stringids.h"
#include "shell/errordisplay.h"
#include "shell/platform.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The ids of the dialog's texts, in one place.
constexpr const char *kText = ids::IDS_721;
constexpr const char *kChoices = ids::IDS_722;
constexpr const char *kRestore = ids::IDS_723;
constexpr const char *kKeep = ids::IDS_724;
constexpr const char *kDelete = ids::IDS_725;

} // namespace

KeptCopyDialog::KeptCopyDialog(const keptcopies::Kept &kept, const i18n::StringLookup &lookup,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KeptCopyDialog"));
    setWindowTitle(errordisplay::applicationTitle());
    setWindowModality(Qt::ApplicationModal);
    const auto text = [&lookup](const char *id) {
        return lookup(QString::fromLatin1(id));
    };

    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    // Both paths go into one arg() call, which fills the places in a single pass: a file named
    // run%2.txt keeps its name, where chained calls would put the second path into it.
    auto *message = new QLabel(text(kText).arg(QDir::toNativeSeparators(kept.target),
                                               QDir::toNativeSeparators(kept.copy)),
                               this);
    message->setObjectName(QStringLiteral("KeptCopyText"));
    auto *choices = new QLabel(text(kChoices), this);
    choices->setObjectName(QStringLiteral("KeptCopyChoices"));
    // Plain text, so that a path with < or & in it is shown as it is and not read as markup;
    // selectable, so that the user can copy the path.
    for (QLabel *label : {message, choices}) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto *texts = new QVBoxLayout;
    texts->addWidget(message);
    texts->addWidget(choices);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button("RestoreButton", text(kRestore), Choice::Restore));
    QPushButton *keep = button("KeepButton", text(kKeep), Choice::Keep);
    buttons->addWidget(keep);
    buttons->addWidget(button("DeleteButton", text(kDelete), Choice::Delete));
    keep->setDefault(true);
    keep->setFocus(Qt::OtherFocusReason);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

KeptCopyDialog::~KeptCopyDialog() = default;

QPushButton *KeptCopyDialog::button(const char *name, const QString &caption, Choice choice)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps the default role on Keep as the focus moves: an auto-default button would take it over
    // when focused.
    b->setAutoDefault(false);
    // The choice is stored before accept() ends the modal run, since offerAll() reads it straight
    // afterwards.
    connect(b, &QPushButton::clicked, this, [this, choice] {
        m_choice = choice;
        accept();
    });
    return b;
}

void KeptCopyDialog::offerAll(Platform &platform, QWidget *parent, const i18n::StringLookup &lookup)
{
    for (const keptcopies::Kept &kept : keptcopies::cutOffSaves()) {
        KeptCopyDialog dialog(kept, lookup, parent);
        platform.runModal(dialog);
        switch (dialog.choice()) {
        case Choice::Restore:
            // A failed restore is reported inside run(); its result is not needed, and the loop
            // goes on to the next copy.
            errordisplay::run(platform, parent, [&] { keptcopies::restore(kept, lookup); });
            break;
        case Choice::Keep:
            keptcopies::keep(kept);
            break;
        case Choice::Delete:
            keptcopies::remove(kept);
            break;
        case Choice::None:
            break;
        }
    }
}
