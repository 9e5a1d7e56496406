#pragma once
// The spreadsheet export window shared by every archive: a grid with one row per
// record (filled when shown), and the export of the grid into an Excel-HTML file in
// the program folder, with its two questions and the opening of the written file.
//
// A derived window calls setCaption() and ImpostaEsportazione() in its constructor and
// overrides Layout(), FileArchivio() (or PercorsoArchivio() for an archive outside the
// program folder) and Celle().

#include "common/Archivio.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QStringList>

#include <vector>

class SchedaVista;
class Tracciato;

struct ColonnaEsporta {
    QString intestazione;     // grid header
    int larghezzaGriglia = 0; // grid width
    bool solaLettura = true;  // read-only in the grid
    QString didascalia;       // caption in the file
    int larghezzaFile = 0;    // width in the file
    bool destra = false;      // right-aligned data cells in the file
    bool numero = false;      // amounts and quantities: numbers in the file, not text
};

class FinestraEsporta : public TForm {
    Q_OBJECT
public:
    explicit FinestraEsporta(QWidget* owner);

    TPanel* shpSfondo;
    TImage* imgLogo;
    TImage* icoHand;
    TImage* cmdEsporta;
    TImage* cmdGuida;
    TImage* cmdEsci;
    TPanel* panContainer;
    TStringGrid* grdRecords;
    TPanel* shpInfo;
    TLabel* panInfo;

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    // The export file's full path (program folder + file name).
    QString PercorsoFile() const;
    // False when the last grid fill stopped part way.
    bool grigliaCompleta() const { return m_completa; }
    // The help text, shared by the help window and the printed guide.
    const QString& titoloGuida() const { return m_titoloGuida; }
    const QStringList& paragrafiGuida() const { return m_paragrafiGuida; }

protected:
    void ImpostaEsportazione(const QString& fileXls, const QString& foglio,
                             std::vector<ColonnaEsporta> colonne, const QString& titoloGuida,
                             const QStringList& paragrafiGuida);

    virtual const Tracciato& Layout() const = 0;
    // The archive's file name in the program folder.
    virtual QString FileArchivio() const { return {}; }
    // The archive's full path, taken afresh at every filling; by default the file name
    // in the program folder (the year archive of the work sheets overrides it).
    virtual QString PercorsoArchivio() const;
    // One text per column, in column order (fields trimmed, joins with their fixed texts).
    virtual QStringList Celle(const SchedaVista& s) const = 0;

    void FormShow() override;
    // The grid fill; false when the archive failed (the rows read before stay).
    bool RiempiGriglia();

private:
    QString m_fileXls;
    QString m_foglio;
    std::vector<ColonnaEsporta> m_colonne;
    QString m_titoloGuida;
    QStringList m_paragrafiGuida;
    bool m_completa = true;
    // The text for the last archive failure (the archive's, or its lock's).
    QString m_erroreArchivio = MessaggioArchivio();
};
