#pragma once

#include "i18n/lookup.h"
#include "split/keptcopies.h"

#include <QDialog>

class Platform;
class QPushButton;

// The question a start asks for each copy a cut-off save kept: which file's save was cut off,
// where its old content is, and Restore (the old content back into the file), Keep (the copy
// stays where it is and is not asked about again) or Delete (the copy goes). Closed without an
// answer, nothing changes and the next start asks again. Keep is the default button: it loses
// nothing.
class KeptCopyDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeptCopyDialog)

public:
    enum class Choice { None, Restore, Keep, Delete };

    KeptCopyDialog(const keptcopies::Kept &kept, const i18n::StringLookup &lookup,
                   QWidget *parent = nullptr);
    ~KeptCopyDialog() override;

    Choice choice() const { return m_choice; }

    // Asks about every copy that cut-off saves left (keptcopies::cutOffSaves()), one after the
    // other, through the platform's runModal, and does what was chosen; a restore that fails is
    // said in the error box and keeps the copy.
    static void offerAll(Platform &platform, QWidget *parent, const i18n::StringLookup &lookup);

private:
    QPushButton *button(const char *name, const QString &caption, Choice choice);

    Choice m_choice = Choice::None;
};
