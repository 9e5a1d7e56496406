#pragma once
// The parts running out: every article whose stock is at or below its re-order level;
// a double click loads the article into the warehouse editor.

#include "views/FinestraElenco.h"

class TfrmSottoscorta : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmSottoscorta(QWidget* owner = nullptr);

    // Articles of the last fill whose stock or re-order level was not a number.
    int illeggibili() const { return m_illeggibili; }

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    bool Regola(const SchedaVista& s) const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
    void FormShow() override;

private:
    mutable int m_illeggibili = 0;
    bool m_riempimento = false;
};

extern TfrmSottoscorta* frmSottoscorta;
