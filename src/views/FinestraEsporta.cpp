/*
 * Builds the export window shared by every archive: a white banner with three clickable images
 * (export, help, exit), a grid panel and a status line. ImpostaEsportazione must run before the
 * window is shown, because it sets the column list that both RiempiGriglia and cmdEsportaClick
 * walk. FormShow fills the grid from the archive and records in m_completa whether every record
 * was read and the archive closed without error. The export refuses to run unless that flag is
 * set. It then writes the grid's current cell texts, including edits made in the editable columns,
 * into the file in the program folder.
 */
#include "views/FinestraEsporta.h"

#include "common/Archivio.h"
#include "common/ExcelHtml.h"
#include "common/FileSicuro.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/Stile.h"
#include "shell/Guida.h"
#include "shell/OpenURL.h"

#include <QHeaderView>

namespace {

const QString kDomandaEsporta = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kDomandaApri = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kErroreEsporta = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di "
    "Excel non sia già aperto.");

// Creates an image child at the given geometry from the ":/img/" resource folder. It is used both
// for the decorative pictures and for the three images that get an onClick below and act as
// buttons.
TImage* icona(QWidget* parent, const QString& file, int x, int y, int w, int h)
{
    auto* i = new TImage(parent);
    i->setGeometry(x, y, w, h);
    i->setPicture(QStringLiteral(":/img/") + file);
    return i;
}

} // namespace

FinestraEsporta::FinestraEsporta(QWidget* owner)
    : TForm(owner)
{
    setBorderIcons(false);
    setFixedClientSize(862, 560);
    centreOnScreen();
    setGradient(QColor(0xE6, 0xE6, 0xE6), QColor());
    // When partiDifferite() is true, the constructor returns before any child control is built, so
    // every control pointer of the window is left unset.
    if (partiDifferite())
        return;

    shpSfondo = new TPanel(this);
    shpSfondo->setGeometry(0, 0, 862, 82);
    shpSfondo->setColor(Qt::white);
    imgLogo = icona(shpSfondo, QStringLiteral("esporta_banner.svg"), 14, 9, 420, 64);
    imgLogo->setCursor(Qt::ArrowCursor);
    icoHand = icona(shpSfondo, QStringLiteral("esporta_mano.svg"), 590, 25, 40, 32);
    icoHand->setCursor(Qt::ArrowCursor);
    cmdEsporta = icona(shpSfondo, QStringLiteral("esporta_excel.svg"), 636, 9, 64, 64);
    cmdGuida = icona(shpSfondo, QStringLiteral("esporta_guida.svg"), 710, 9, 64, 64);
    cmdEsci = icona(shpSfondo, QStringLiteral("esporta_esci.svg"), 784, 9, 64, 64);
    cmdEsporta->hint = QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
    cmdGuida->hint = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    cmdEsci->hint = QStringLiteral("Esci da questo ambiente di lavoro.");

    panContainer = new TPanel(this);
    panContainer->setGeometry(0, 82, 862, 443);
    grdRecords = new TStringGrid(panContainer);
    grdRecords->setGeometry(20, 16, 821, 409);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->horizontalHeader()->setVisible(true);
    grdRecords->horizontalHeader()->setFont(designFont(QStringLiteral("Tahoma"), 9, true));
    grdRecords->verticalHeader()->setDefaultSectionSize(21);
    grdRecords->verticalHeader()->setMinimumSectionSize(21);
    grdRecords->setFont(designFont(QStringLiteral("Tahoma"), 9));
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->setMouseTracking(true);

    shpInfo = new TPanel(this);
    shpInfo->setGeometry(0, 525, 862, 35);
    panInfo = new TLabel(QStringLiteral("Esportazione archivio in Microsoft Excel."), shpInfo);
    panInfo->setGeometry(0, 0, 862, 35);
    stile::ruolo(panInfo, stile::Stato);
    setStatusLine(panInfo);

    cmdEsporta->onClick = [this] { cmdEsportaClick(); };
    cmdGuida->onClick = [this] { cmdGuidaClick(); };
    cmdEsci->onClick = [this] { cmdEsciClick(); };
    setUscita(cmdEsci);
}

void FinestraEsporta::ImpostaEsportazione(const QString& fileXls, const QString& foglio,
                                          std::vector<ColonnaEsporta> colonne,
                                          const QString& titoloGuida,
                                          const QStringList& paragrafiGuida)
{
    m_fileXls = fileXls;
    m_foglio = foglio;
    m_colonne = std::move(colonne);
    m_titoloGuida = titoloGuida;
    m_paragrafiGuida = paragrafiGuida;

    // Column 0 holds the record number, so the grid has one more column than m_colonne, and export
    // column i lands in grid column i+1. For example, three export columns give grid columns 0 to
    // 3.
    grdRecords->setColumnCount(int(m_colonne.size()) + 1);
    QStringList intestazioni{QStringLiteral("N.")};
    grdRecords->setColumnWidth(0, 60);
    for (size_t i = 0; i < m_colonne.size(); ++i) {
        intestazioni << m_colonne[i].intestazione;
        grdRecords->setColumnWidth(int(i) + 1, m_colonne[i].larghezzaGriglia);
    }
    grdRecords->setHorizontalHeaderLabels(intestazioni);
}

QString FinestraEsporta::PercorsoFile() const
{
    // The file name is appended to programFolder() as it stands, with no separator added.
    return platform::env().programFolder() + m_fileXls;
}

QString FinestraEsporta::PercorsoArchivio() const
{
    return platform::env().programFolder() + FileArchivio();
}

void FinestraEsporta::FormShow()
{
    // A grid that stopped part way must not pass for the whole archive.
    if (!RiempiGriglia())
        ShowMessage(m_erroreArchivio, this);
}

bool FinestraEsporta::RiempiGriglia()
{
    // Rows are cleared and the flag is lowered first, so a return on a failed open or count leaves
    // an empty grid marked incomplete.
    grdRecords->setRowCount(0);
    m_completa = false;
    const Tracciato& t = Layout();
    Archivio a;
    if (!a.Apri(PercorsoArchivio(), t.dimensione()))
        return false;
    qint64 n = 0;
    if (!a.Conta(&n)) {
        a.Chiudi();
        return false;
    }
    // Rows are sized from the count before reading, so record numero (1-based) goes straight to
    // row numero-1; for example, record 5 goes to row 4. A record numbered past the counted rows
    // is not placed, and the callback answers false.
    grdRecords->setRowCount(int(n));
    const bool letti = a.Scorri([&](qint64 numero, const char* dati) {
        const int r = int(numero - 1);
        if (r >= grdRecords->rowCount())
            return false;
        auto* num = new QTableWidgetItem(QString::number(numero));
        // The number column is never editable; the other cells follow their column's solaLettura.
        num->setFlags(num->flags() & ~Qt::ItemIsEditable);
        grdRecords->setItem(r, 0, num);
        const QStringList celle = Celle(SchedaVista(t, dati));
        for (size_t c = 0; c < m_colonne.size(); ++c) {
            // Celle may return fewer texts than there are columns; each missing one becomes an
            // empty cell.
            auto* it = new QTableWidgetItem(qsizetype(c) < celle.size() ? celle[qsizetype(c)] : QString());
            if (m_colonne[c].solaLettura)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            grdRecords->setItem(r, int(c) + 1, it);
        }
        return true;
    });
    m_erroreArchivio = a.MessaggioErrore();
    const bool chiuso = a.Chiudi();
    // The grid counts as complete only when the reading succeeded and the close did too, so a
    // failed Chiudi also blocks the export.
    m_completa = letti && chiuso;
    return m_completa;
}

void FinestraEsporta::cmdEsportaClick()
{
    // The export button takes no focus, so a cell still being typed into would keep its
    // text in the editor: what the user sees in the cell is what gets exported.
    if (QWidget* editor = grdRecords->indexWidget(grdRecords->currentIndex()))
        QMetaObject::invokeMethod(grdRecords, "commitData", Q_ARG(QWidget*, editor));
    // The confirmation is asked before the completeness check, so on an incomplete grid the user
    // first answers and then sees the archive message.
    if (!Domanda(kDomandaEsporta, this))
        return;
    // An incomplete grid would export an incomplete archive as if it were whole.
    if (!m_completa) {
        ShowMessage(m_erroreArchivio, this);
        return;
    }
    std::vector<ColonnaExcel> colonne;
    colonne.reserve(m_colonne.size());
    for (const ColonnaEsporta& c : m_colonne)
        colonne.push_back({c.didascalia, c.larghezzaFile, c.destra, c.numero});
    std::vector<QStringList> righe;
    righe.reserve(size_t(grdRecords->rowCount()));
    // Grid column 0, the record number, is skipped; each exported text is trimmed. cell() takes
    // the column first and the row second.
    for (int r = 0; r < grdRecords->rowCount(); ++r) {
        QStringList riga;
        for (int c = 1; c <= int(m_colonne.size()); ++c)
            riga << Trim(grdRecords->cell(c, r));
        righe.push_back(riga);
    }
    // A failed write shows kErroreEsporta, which asks the user to check that the file is not
    // already open in Excel; the window stays open.
    if (!ScriviFileSicuro(PercorsoFile(), DocumentoExcel(m_foglio, colonne, righe))) {
        ShowMessage(kErroreEsporta, this);
        return;
    }
    if (Domanda(kDomandaApri, this))
        TMisc::Open(QLatin1Char('"') + PercorsoFile() + QLatin1Char('"'));
}

// The guide shows the title and paragraphs given to ImpostaEsportazione, so it is empty until that
// call.
void FinestraEsporta::cmdGuidaClick() { ApriGuida(this, m_titoloGuida, m_paragrafiGuida); }

void FinestraEsporta::cmdEsciClick() { Close(); }
