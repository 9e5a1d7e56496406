/*
 * Builds the printable user guide from the help texts that the program's windows expose and lays
 * it out as A4 pages of a report. CapitoliManuale collects the chapters in guide order.
 * ImpaginaManuale lays those chapters out once in a scratch report only to learn each chapter's
 * first page. It then builds the real report: the title page, the index pages carrying those page
 * numbers, and the same chapters again from the same starting page. Impaginatore keeps a vertical
 * cursor in millimetres on the current page and opens a new page whenever the next item would pass
 * kFondoTesto. ScriviManuale turns the prepared report into PDF bytes and hands them to
 * ScriviFileSicuro.
 */
#include "app/Manuale.h"

#include "common/FileSicuro.h"
#include "quote_documents/ExpPreventivi_PB.h"
#include "quotes/PreventiviBrevi.h"
#include "registers/Clienti.h"
#include "registers/ExpClienti.h"
#include "registers/ExpFlotta.h"
#include "registers/Flotta.h"
#include "shell/GuidaGenerale.h"
#include "warehouse/ExpMagazzino.h"
#include "warehouse/Magazzino.h"
#include "warehouse/MenuRiepilogo.h"
#include "worksheet_documents/ExpLavoro.h"
#include "worksheet_documents/RiepLavoro.h"
#include "worksheets/Lavoro.h"

#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace {

using report::Font;
using report::HAlign;

// A4 portrait, in millimetres.
constexpr double kLarghezza = 210;
constexpr double kAltezza = 297;
constexpr double kMargineSx = 22;
constexpr double kMargineDx = 22;
constexpr double kMargineSu = 22;
// 297 - 24 = 273 mm; page numbers are drawn 8 mm lower, at 281 mm.
constexpr double kFondoTesto = 297 - 24; // the body ends above the page number
constexpr double kRigaCorpo = 5.4;
// 210 - 22 - 22 = 166 mm, the width given to every body text object and the width that aCapo wraps
// to.
constexpr double kLarghezzaTesto = kLarghezza - kMargineSx - kMargineDx;

const QColor kRosso(0xDC, 0x14, 0x3C);
const QColor kBlu(0x1F, 0x4E, 0x79);
const QColor kGrigio(0x40, 0x40, 0x40);
const QColor kFascia(0xEE, 0xF3, 0xFA);

const Font kCorpo{QStringLiteral("Arial"), 11, false};
const Font kCapitolo{QStringLiteral("Arial"), 17, true};
const Font kSezione{QStringLiteral("Arial"), 13, true};

// Trims blanks and drops at most one trailing full stop, so a window's help title becomes a
// chapter heading; "Fine..." becomes "Fine..".
QString senzaPuntoFinale(QString t)
{
    t = t.trimmed();
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// Breaks a paragraph into lines no wider than `larghezza`, at blanks; a word wider
// than the line stands alone (the text object cuts it at its edge).
QStringList aCapo(const QString& paragrafo, const Font& font, double larghezza)
{
    QStringList righe;
    QString riga;
    // SkipEmptyParts collapses runs of blanks, so "a  b" is laid out as "a b", and an empty or
    // all-blank paragraph yields no lines at all.
    for (const QString& parola : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString prova = riga.isEmpty() ? parola : riga + QLatin1Char(' ') + parola;
        // The width is measured with the candidate word already appended. The non-empty check lets
        // the first word of a line through even when it alone is wider than the line.
        if (!riga.isEmpty() && report::textWidth(prova, font) > larghezza) {
            righe << riga;
            riga = parola;
        } else {
            riga = prova;
        }
    }
    if (!riga.isEmpty())
        righe << riga;
    return righe;
}

// Rasterises an SVG resource to exactly larghezza×altezza pixels, stretching it to the whole
// rectangle. The image is filled with sfondo first, so transparent parts of the drawing show that
// colour.
QImage disegnoSvg(const QString& risorsa, int larghezza, int altezza, const QColor& sfondo)
{
    QImage img(larghezza, altezza, QImage::Format_ARGB32_Premultiplied);
    img.fill(sfondo);
    QSvgRenderer svg(risorsa);
    QPainter p(&img);
    svg.render(&p, QRectF(0, 0, larghezza, altezza));
    return img;
}

// A page drawn edge to edge: the guide places everything on it itself.
report::Page* paginaIntera(report::Report& rep, const QString& nome)
{
    // A4 size with all four margins at zero, so every object's left and top are absolute
    // millimetres on the sheet.
    report::Page* pg = rep.addPage(nome);
    pg->paperWidth = kLarghezza;
    pg->paperHeight = kAltezza;
    pg->marginLeft = pg->marginTop = pg->marginRight = pg->marginBottom = 0;
    return pg;
}

// Lays lines onto pages, one text object per line, starting a new page when full.
class Impaginatore {
public:
    // primaPagina is the number printed on the first page opened. m_pagina stays null until
    // nuovaPagina runs, so the first spazio call always opens a page.
    Impaginatore(report::Report& rep, int primaPagina) : m_rep(rep), m_numero(primaPagina) {}

    void nuovaPagina()
    {
        // Page names carry the page number, which keeps them distinct within one report.
        m_pagina = paginaIntera(m_rep, QStringLiteral("Pagina%1").arg(m_numero));
        // The number box spans the full text width and is centred within it, so the digits sit in
        // the middle of the page below the body.
        auto* num = testo(QString::number(m_numero), kCorpo, kGrigio, kFondoTesto + 8, HAlign::Center);
        num->width = kLarghezzaTesto;
        // Each new page restarts the cursor at the top margin, and the counter moves on to the
        // next page's number.
        m_y = kMargineSu;
        ++m_numero;
    }
    // m_numero already points past the last page opened, hence the minus one. Before any page
    // exists it returns primaPagina - 1.
    int paginaCorrente() const { return m_numero - 1; }

    // Room for `altezza` more millimetres on this page, or a new page.
    void spazio(double altezza)
    {
        // Example: with m_y at 270 mm, a 5.4 mm body line needs 275.4 mm, which exceeds 273, so a
        // new page is opened.
        if (!m_pagina || m_y + altezza > kFondoTesto)
            nuovaPagina();
    }
    void avanza(double mm) { m_y += mm; }

    void titolo(const QString& t, const Font& f, const QColor& colore, double sopra, double sotto)
    {
        // The line height is points × 0.3528 mm per point × 1.3 leading: about 7.8 mm for the
        // 17-pt chapter font and about 6.0 mm for the 13-pt section font.
        const double h = f.sizePt * 0.3528 * 1.3;
        // A heading never stands alone at the foot of a page.
        spazio(sopra + h + sotto + 2 * kRigaCorpo);
        // Space above is skipped at the top of a page, so a heading that opens a page starts
        // exactly at the margin.
        if (m_y > kMargineSu)
            m_y += sopra;
        // A long heading wraps like body text, and each of its lines gets the heading height h.
        for (const QString& riga : aCapo(t, f, kLarghezzaTesto)) {
            testo(riga, f, colore, m_y, HAlign::Left)->height = h;
            m_y += h;
        }
        m_y += sotto;
    }

    void paragrafo(const QString& p)
    {
        // Each body line checks for room separately, so a paragraph can continue on the next page
        // partway through.
        for (const QString& riga : aCapo(p, kCorpo, kLarghezzaTesto)) {
            spazio(kRigaCorpo);
            testo(riga, kCorpo, Qt::black, m_y, HAlign::Left);
            m_y += kRigaCorpo;
        }
        // The gap after a paragraph is 0.6 of a body line, 3.24 mm.
        m_y += kRigaCorpo * 0.6;
    }

    // A page must already exist, through nuovaPagina or spazio. Objects are named t1, t2, … in one
    // sequence across every page this instance fills, with both gaps set to zero.
    report::TextObject* testo(const QString& t, const Font& f, const QColor& colore, double top,
                              HAlign allinea)
    {
        auto* o = m_pagina->addText(QStringLiteral("t%1").arg(++m_oggetti));
        o->left = kMargineSx;
        o->top = top;
        o->width = kLarghezzaTesto;
        o->height = kRigaCorpo;
        o->gapX = 0;
        o->gapY = 0;
        o->font = f;
        o->colour = colore;
        o->hAlign = allinea;
        o->text = t;
        return o;
    }

    report::Page* pagina() const { return m_pagina; }

private:
    report::Report& m_rep;
    report::Page* m_pagina = nullptr;
    int m_numero;
    int m_oggetti = 0;
    double m_y = kMargineSu;
};

// With 40 entries per index page, the 13 chapters that CapitoliManuale returns fit on one page.
constexpr int kVociPerPaginaIndice = 40;

// Draws the title page: a full-width band from 70 to 132 mm, the two artwork pictures inside the
// band, and four centred lines of text below it.
void paginaTitolo(report::Report& rep)
{
    auto* pg = paginaIntera(rep, QStringLiteral("Titolo"));

    auto* fascia = pg->addRect(QStringLiteral("Fascia"));
    fascia->left = 0;
    fascia->top = 70;
    fascia->width = kLarghezza;
    fascia->height = 62;
    fascia->fill = kFascia;
    fascia->colour = QColor();

    // The start menu's title artwork, drawn at about 300 dpi for its printed size.
    auto* img = pg->addPicture(QStringLiteral("Titolo"));
    img->left = 15;
    img->top = 78;
    img->width = 180;
    img->height = 24;
    img->centre = true;
    // 2100×280 pixels over 180×24 mm gives about 296 dpi both ways, and the kFascia background
    // blends with the band.
    img->image = disegnoSvg(QStringLiteral(":/img/titolo.svg"), 2100, 280, kFascia);

    auto* sotto = pg->addPicture(QStringLiteral("Sottotitolo"));
    sotto->left = 15;
    sotto->top = 106;
    sotto->width = 180;
    sotto->height = 8;
    sotto->centre = true;
    // 2450×105 pixels over 180×8 mm gives about 345 by 333 dpi, on the same band colour.
    sotto->image = disegnoSvg(QStringLiteral(":/img/sottotitolo.svg"), 2450, 105, kFascia);

    auto riga = [&](const QString& nome, const QString& t, const Font& f, const QColor& c, double top) {
        auto* o = pg->addText(nome);
        o->left = kMargineSx;
        o->top = top;
        o->width = kLarghezzaTesto;
        // The box height is the point size × 0.3528 × 1.4; for the 24-pt line that is about 11.9
        // mm.
        o->height = f.sizePt * 0.3528 * 1.4;
        o->font = f;
        o->colour = c;
        o->hAlign = HAlign::Center;
        o->text = t;
    };
    riga(QStringLiteral("Guida"), QStringLiteral("Guida all'utilizzo del software"),
         Font{QStringLiteral("Arial"), 24, true}, kBlu, 150);
    riga(QStringLiteral("Descrizione"),
         QStringLiteral("Clienti, automezzi, magazzino, schede di lavoro e preventivi dell'officina"),
         Font{QStringLiteral("Arial"), 12, false}, kGrigio, 166);
    riga(QStringLiteral("Produttore"), QStringLiteral("© Quenlar. Tutti i diritti riservati."),
         Font{QStringLiteral("Arial"), 11, false}, kGrigio, 262);
    riga(QStringLiteral("Sito"), QStringLiteral("www.quenlar.example"),
         Font{QStringLiteral("Arial"), 11, false}, kGrigio, 268);
}

// Draws one index page holding entries primaVoce up to primaVoce + 39. Only the page with prima
// set carries the heading, so later index pages start their rows at the margin.
void paginaIndice(report::Report& rep, const std::vector<std::pair<QString, int>>& voci, int primaVoce,
                  bool prima)
{
    auto* pg = paginaIntera(rep, QStringLiteral("Indice%1").arg(primaVoce));
    double y = kMargineSu;
    if (prima) {
        auto* t = pg->addText(QStringLiteral("IndiceTitolo"));
        t->left = kMargineSx;
        t->top = y;
        t->width = kLarghezzaTesto;
        t->height = 9;
        t->font = kCapitolo;
        t->colour = kRosso;
        t->text = QStringLiteral("Indice");
        // The heading box is 9 mm tall, and a further 7 mm separates it from the first entry.
        y += 16;
    }
    // The last index page stops at the final entry; for example, 45 entries give rows 40 to 44 on
    // the second page.
    const int fine = std::min<int>(int(voci.size()), primaVoce + kVociPerPaginaIndice);
    for (int i = primaVoce; i < fine; ++i) {
        auto* titolo = pg->addText(QStringLiteral("Voce%1").arg(i));
        titolo->left = kMargineSx;
        titolo->top = y;
        // The title column ends 14 mm short of the right margin, leaving a 14 mm right-aligned
        // column for the page number.
        titolo->width = kLarghezzaTesto - 14;
        titolo->height = kRigaCorpo;
        titolo->gapX = 0;
        titolo->font = kCorpo;
        // Dot leaders up to the page number.
        QString t = voci[size_t(i)].first + QLatin1Char(' ');
        // A dot is added only while one more would still fit, so the text stays narrower than its
        // box. A title already wider than the box gets no dots.
        while (report::textWidth(t + QLatin1Char('.'), kCorpo) < titolo->width)
            t += QLatin1Char('.');
        titolo->text = t;
        auto* num = pg->addText(QStringLiteral("Pag%1").arg(i));
        num->left = kMargineSx + kLarghezzaTesto - 14;
        num->top = y;
        num->width = 14;
        num->height = kRigaCorpo;
        num->gapX = 0;
        num->font = kCorpo;
        num->hAlign = HAlign::Right;
        num->text = QString::number(voci[size_t(i)].second);
        // Rows are 6.2 mm apart: a body line plus 0.8 mm.
        y += kRigaCorpo + 0.8;
    }
}

// Fills pages from `primaPagina` on; returns each chapter's first page.
std::vector<int> impaginaCapitoli(report::Report& rep, const std::vector<CapitoloManuale>& capitoli,
                                  int primaPagina)
{
    std::vector<int> pagine;
    Impaginatore imp(rep, primaPagina);
    for (const CapitoloManuale& c : capitoli) {
        imp.nuovaPagina(); // every chapter opens a page
        // The page is recorded right after it opens, before the heading is placed. A chapter
        // heading on a fresh page always fits there, so this is the page where the heading
        // appears.
        pagine.push_back(imp.paginaCorrente());
        imp.titolo(c.titolo, kCapitolo, kRosso, 0, 5);
        for (const SezioneManuale& s : c.sezioni) {
            // Sections without a title are not given a heading, so their paragraphs follow
            // straight after whatever precedes them.
            if (!s.titolo.isEmpty())
                imp.titolo(s.titolo, kSezione, kBlu, 3, 2);
            for (const QString& p : s.paragrafi)
                imp.paragrafo(p);
        }
    }
    return pagine;
}

// How several workstations share the program folder: the guide's own section.
QStringList GuidaRete()
{
    return {
        QStringLiteral("Per usare Tarvolo da più postazioni, la cartella del programma si mette in una cartella "
                       "condivisa della rete locale e ogni postazione avvia il programma da quella cartella. Le "
                       "postazioni si accordano con i blocchi dei file, che devono passare da un computer "
                       "all'altro: le condivisioni SMB vanno collegate senza l'opzione nobrl, quelle NFS con la "
                       "versione 4 e i blocchi attivi; sshfs non va usato."),
        QStringLiteral("Su una condivisione che tiene i blocchi di ogni computer per sé, le postazioni non si "
                       "vedono a vicenda e alcune schede salvate insieme vanno perse senza alcun avviso. Su una "
                       "condivisione che non supporta affatto i blocchi, ogni operazione sugli archivi si ferma "
                       "con un messaggio che lo dice, senza scrivere nulla."),
        QStringLiteral("Le postazioni lavorano insieme sugli stessi archivi: ogni nuova scheda viene inserita in "
                       "fondo all'archivio senza toccare quelle delle altre postazioni, e Salva mostra il numero "
                       "che la scheda ha davvero ricevuto."),
        QStringLiteral("Se si salva una scheda che è stata modificata dopo essere stata caricata, il programma "
                       "chiede se sovrascrivere quelle modifiche. Per una scheda di lavoro o per un preventivo "
                       "Nuovo propone un numero che nessuna scheda salvata porta: l'inizio della numerazione più "
                       "le schede in archivio oppure, se una scheda porta già quel numero (scritto a mano, per "
                       "esempio), il primo numero successivo libero. Se il numero proposto da Nuovo è stato nel "
                       "frattempo dato da un'altra postazione a una scheda salvata, la scheda riceve il primo "
                       "numero, dall'inizio della numerazione più le schede in archivio in avanti, che nessuna "
                       "scheda salvata porta, e il programma lo dice dopo il salvataggio; un numero scritto a "
                       "mano resta quello scelto, e Nuovo non lo propone più."),
        QStringLiteral("Se un'altra postazione tiene occupato un archivio, il programma attende qualche secondo "
                       "con il cursore di attesa: intanto la finestra resta disegnata e i tasti premuti vengono "
                       "trattenuti fino alla fine dell'attesa. Se l'archivio resta occupato oltre, l'operazione "
                       "viene annullata con un messaggio e si può ripetere poco dopo."),
        QStringLiteral("Se il disco è pieno, il salvataggio viene annullato con un messaggio che lo dice e "
                       "l'archivio resta com'era. Se una postazione si spegne o si blocca mentre salva, nessuna "
                       "scheda vuota o a metà resta in archivio. Nel raro caso in cui un salvataggio non riuscito "
                       "non si possa nemmeno annullare, il messaggio indica l'archivio e la posizione della "
                       "scheda da controllare."),
        QStringLiteral("La copia di sicurezza resta la copia dell'intera cartella del programma, da fare mentre "
                       "il programma è chiuso su tutte le postazioni."),
    };
}

// da and a are 1-based and inclusive; sezione(t, g, 2, 9) takes list indices 1 to 8, eight
// paragraphs. A range that runs past the end of the list yields only what exists.
SezioneManuale sezione(const QString& titolo, const QStringList& tutti, int da, int a)
{
    return {titolo, tutti.mid(da - 1, a - da + 1)};
}

// Builds a temporary window of type T only to read its title and help, and the unique_ptr deletes
// it again before returning.
template <typename T>
CapitoloManuale daEsportazione()
{
    // The export windows keep their help with the columns they set up.
    const std::unique_ptr<T> w(new T());
    return {senzaPuntoFinale(w->titoloGuida()), {{QString(), w->paragrafiGuida()}}};
}

} // namespace

std::vector<CapitoloManuale> CapitoliManuale()
{
    // The general help is cut into sections at fixed paragraph numbers. The last section runs from
    // paragraph 53 to the end, so paragraphs added at the end of the general help land there.
    const QStringList g = GuidaGenerale();
    std::vector<CapitoloManuale> c;
    c.push_back({QStringLiteral("Uno sguardo a Tarvolo"),
                 {sezione(QString(), g, 1, 1),
                  sezione(QStringLiteral("Parco Automezzi"), g, 2, 9),
                  sezione(QStringLiteral("Anagrafica Clienti"), g, 10, 19),
                  sezione(QStringLiteral("Magazzino Autoricambi"), g, 20, 31),
                  sezione(QStringLiteral("Inventario Merce"), g, 32, 35),
                  sezione(QStringLiteral("Emissione Preventivi"), g, 36, 43),
                  sezione(QStringLiteral("Schede di Lavoro"), g, 44, 52),
                  sezione(QStringLiteral("Archivi, accesso e installazione"), g, 53, int(g.size())),
                  {QStringLiteral("Uso in rete"), GuidaRete()}}});
    // Registry and summary windows provide their help through static functions, so no window is
    // built. Export windows go through daEsportazione instead, because their help comes from an
    // instance.
    c.push_back({senzaPuntoFinale(TfrmClienti::titoloGuida()), {{QString(), TfrmClienti::paragrafiGuida()}}});
    c.push_back(daEsportazione<TfrmExpClienti>());
    c.push_back({senzaPuntoFinale(TfrmFlotta::titoloGuida()), {{QString(), TfrmFlotta::paragrafiGuida()}}});
    c.push_back(daEsportazione<TfrmExpFlotta>());
    c.push_back({senzaPuntoFinale(TfrmMagazzino::titoloGuida()), {{QString(), TfrmMagazzino::paragrafiGuida()}}});
    c.push_back(daEsportazione<TfrmExpMagazzino>());
    c.push_back({QStringLiteral("Visualizzazione inventario merce"), {{QString(), GuidaInventario()}}});
    c.push_back({QStringLiteral("Emissione Schede di Lavoro"), {{QString(), GuidaSchedeLavoro()}}});
    c.push_back(daEsportazione<TfrmExpLavoro>());
    c.push_back({senzaPuntoFinale(TfrmRiepLavoro::titoloGuida()), {{QString(), TfrmRiepLavoro::paragrafiGuida()}}});
    c.push_back({senzaPuntoFinale(TfrmPreventiviBrevi::titoloGuida()),
                 {{QString(), TfrmPreventiviBrevi::paragrafiGuida()}}});
    c.push_back(daEsportazione<TfrmExpPreventivi_PB>());
    return c;
}

report::PreparedReport ImpaginaManuale(const std::vector<CapitoloManuale>& capitoli,
                                       std::vector<std::pair<QString, int>>* indice)
{
    // Index pages are the chapter count divided by 40, rounded up, with a minimum of one: 13
    // chapters give 1 page, 41 chapters give 2.
    const int pagineIndice = std::max<int>(1, (int(capitoli.size()) + kVociPerPaginaIndice - 1) / kVociPerPaginaIndice);
    // Page 1 is the title and the index pages follow, so with one index page the chapters start on
    // page 3.
    const int primaPagina = 2 + pagineIndice;

    // The chapters first, to know their pages; then the whole guide in page order.
    report::Report prova;
    // The scratch report is thrown away. Both passes run the same layout from the same starting
    // page, so the numbers it yields match the final pages.
    const std::vector<int> pagine = impaginaCapitoli(prova, capitoli, primaPagina);
    std::vector<std::pair<QString, int>> voci;
    for (size_t i = 0; i < capitoli.size(); ++i)
        voci.emplace_back(capitoli[i].titolo, pagine[i]);

    report::Report rep;
    rep.name = QStringLiteral("Guida");
    paginaTitolo(rep);
    for (int i = 0; i < pagineIndice; ++i)
        paginaIndice(rep, voci, i * kVociPerPaginaIndice, i == 0);
    // The result of this second pass is not needed, because the index was already built from the
    // first pass.
    impaginaCapitoli(rep, capitoli, primaPagina);
    if (indice)
        *indice = voci;
    // The preparation is stamped with the current date and time.
    return rep.prepare(QDateTime::currentDateTime());
}

// PDF metadata for the guide, with the output compressed.
report::PdfSettings ImpostazioniManuale()
{
    report::PdfSettings s;
    s.title = QStringLiteral("Guida all'utilizzo di Tarvolo");
    s.subject = QStringLiteral("Guida all'utilizzo del software");
    s.author = QStringLiteral("Quenlar");
    s.creator = QStringLiteral("Tarvolo - guida generata");
    s.compressed = true;
    return s;
}

// Collects the chapters, lays them out, renders them as PDF and writes the bytes. On failure,
// errore receives the reason given by ScriviFileSicuro.
bool ScriviManuale(const QString& percorso, QString* errore)
{
    const report::PreparedReport r = ImpaginaManuale(CapitoliManuale());
    return ScriviFileSicuro(percorso, report::pdfDocument(r, ImpostazioniManuale()), errore);
}
