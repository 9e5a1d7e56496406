#include "platform/Stile.h"

#include "platform/Controls.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace stile {

namespace {

// One palette of blues: #1e3c78 ink and bands, #9db0c8 borders, #eef2f7 section ground.
const QColor kInchiostro(0x1e, 0x3c, 0x78);
const QColor kBordo(0x9d, 0xb0, 0xc8);
const QColor kFondoSezione(0xee, 0xf2, 0xf7);

const char* const kProprieta = "ruolo";

// The role a part was given (-1: none), kept as a property of the part.
int ruoloDi(const QWidget* w)
{
    if (!w)
        return -1;
    const QVariant v = w->property(kProprieta);
    return v.isValid() ? v.toInt() : -1;
}

QFont carattere(int pt, bool grassetto)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(pt);
    f.setBold(grassetto);
    return f;
}

// Fonts and text colours of the roles. Set again when the part is polished, so a role
// wins over a font the window gave the part before it was first shown.
void applicaTesto(QWidget* w, int r)
{
    QColor colore;
    switch (r) {
    case Stato:
        colore = Qt::white;
        w->setFont(carattere(10, false));
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setIndent(10);
        break;
    case Didascalia:
        colore = QColor(0x1f, 0x2d, 0x3d);
        w->setFont(carattere(8, true));
        break;
    case Titolo: colore = kInchiostro; break;
    case Evidenza: colore = QColor(0xdc, 0x14, 0x3c); break;
    case Istruzioni: colore = QColor(0x8b, 0x00, 0x00); break;
    case Attesa: colore = QColor(0x00, 0x8b, 0x8b); break;
    case Allegato: {
        colore = QColor(0x80, 0x80, 0x80);
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
        break;
    }
    default: return;
    }
    // Labels only colour their own text; a field's text is its Text colour.
    const bool campo = qobject_cast<QLineEdit*>(w) != nullptr;
    if (!campo && !qobject_cast<QLabel*>(w))
        return;
    QPalette pal = w->palette();
    const QPalette::ColorRole ruoloColore = campo ? QPalette::Text : QPalette::WindowText;
    if (pal.color(QPalette::Active, ruoloColore) == colore && pal.color(QPalette::Inactive, ruoloColore) == colore)
        return;
    pal.setColor(QPalette::Active, ruoloColore, colore);
    pal.setColor(QPalette::Inactive, ruoloColore, colore);
    w->setPalette(pal);
}

// The ground of a framed part: sections, the toolbar column, the card container, the
// status band, the start menu's cards. Painted rounded, with the parent showing in the
// corners.
bool dipingiFondo(int r, const QRectF& rettangolo, QPainter* p)
{
    QBrush fondo;
    QColor bordo = kBordo;
    qreal raggio = 6;
    switch (r) {
    case Sezione: fondo = kFondoSezione; break;
    case Colonna: fondo = QColor(Qt::white); break;
    case Scheda: fondo = QColor(Qt::white); raggio = 14; break;
    case Contenitore: {
        QLinearGradient g(rettangolo.topLeft(), rettangolo.bottomLeft());
        g.setColorAt(0, QColor(0xdb, 0xe5, 0xf2));
        g.setColorAt(1, Qt::white);
        fondo = g;
        bordo = QColor(0x7f, 0x9b, 0xbd);
        raggio = 8;
        break;
    }
    case Stato: fondo = kInchiostro; bordo = QColor(); raggio = 4; break;
    default: return false;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(bordo.isValid() ? QPen(bordo, 1) : QPen(Qt::NoPen));
    p->setBrush(fondo);
    const QRectF r2 = bordo.isValid() ? rettangolo.adjusted(0.5, 0.5, -0.5, -0.5) : rettangolo;
    p->drawRoundedRect(r2, raggio, raggio);
    p->restore();
    return true;
}

// The look of every push button, and of the framed parts the roles name, on Fusion.
// A style class rather than a style sheet: a sheet makes Qt match its rules against
// every part as it is made, which cost more than half of the program's start-up.
class StileTarvolo : public QProxyStyle {
public:
    StileTarvolo()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void polish(QWidget* w) override
    {
        QProxyStyle::polish(w);
        if (qobject_cast<TButton*>(w)) {
            w->setAttribute(Qt::WA_Hover);
            // A window's own font would otherwise pass to its buttons.
            const QFont f = carattere(9, true);
            if (w->font() != f)
                w->setFont(f);
        }
        const int r = ruoloDi(w);
        if (r >= 0)
            applicaTesto(w, r);
    }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                       const QWidget* w) const override
    {
        if (qobject_cast<const TButton*>(w)) {
            if (pe == PE_FrameFocusRect || pe == PE_FrameDefaultButton)
                return; // the button's own border is its focus mark
            if (pe == PE_PanelButtonCommand) {
                pulsante(opt, p);
                return;
            }
        }
        if (pe == PE_FrameGroupBox && ruoloDi(w) == Sezione)
            return; // drawn with the title in drawComplexControl
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                     const QWidget* w) const override
    {
        if (ce == CE_ShapedFrame && dipingiFondo(ruoloDi(w), QRectF(opt->rect), p))
            return;
        if (ce == CE_PushButtonLabel && qobject_cast<const TButton*>(w)) {
            // Text always in the button's ink, pressed or not.
            if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(opt)) {
                QStyleOptionButton copia(*b);
                copia.state &= ~(State_Sunken | State_On);
                QProxyStyle::drawControl(ce, &copia, p, w);
                return;
            }
        }
        QProxyStyle::drawControl(ce, opt, p, w);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override
    {
        const auto* g = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
        if (cc != CC_GroupBox || !g || ruoloDi(w) != Sezione) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        const QFont f = carattere(9, true);
        const QFontMetrics fm(f);
        const QRect cornice = opt->rect.adjusted(0, kMargineSezione, 0, 0);
        dipingiFondo(Sezione, QRectF(cornice), p);
        if (g->text.isEmpty())
            return;
        // The title sits on the top border, on the section's own ground.
        QRect titolo(opt->rect.left() + 12, opt->rect.top() + kMargineSezione - fm.height() / 2,
                     fm.horizontalAdvance(g->text) + 8, fm.height());
        p->save();
        p->fillRect(titolo, kFondoSezione);
        p->setFont(f);
        p->setPen(kInchiostro);
        p->drawText(titolo, Qt::AlignCenter | Qt::TextSingleLine, g->text);
        p->restore();
    }

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override
    {
        if (cc == CC_GroupBox && ruoloDi(w) == Sezione) {
            const QFontMetrics fm(carattere(9, true));
            const QRect r = opt->rect;
            switch (sc) {
            case SC_GroupBoxFrame: return r.adjusted(0, kMargineSezione, 0, 0);
            case SC_GroupBoxContents: return r.adjusted(1, kMargineSezione + fm.height() / 2, -1, -1);
            case SC_GroupBoxLabel: return QRect(r.left() + 12, r.top(), fm.horizontalAdvance(w ? static_cast<const QGroupBox*>(w)->title() : QString()) + 8, fm.height());
            default: break;
            }
        }
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }

private:
    static constexpr int kMargineSezione = 10;

    static void pulsante(const QStyleOption* opt, QPainter* p)
    {
        const bool attivo = opt->state & State_Enabled;
        const bool fuoco = attivo && (opt->state & State_HasFocus);
        const bool premuto = attivo && (opt->state & (State_Sunken | State_On));
        const bool sopra = attivo && (opt->state & State_MouseOver);
        const QRectF r = QRectF(opt->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        QBrush fondo;
        if (fuoco)
            fondo = QColor(0xff, 0xf7, 0xd6);
        else if (premuto)
            fondo = QColor(0xcf, 0xd9, 0xe6);
        else if (sopra)
            fondo = QColor(0xee, 0xf3, 0xfa);
        else {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, Qt::white);
            g.setColorAt(1, QColor(0xdf, 0xe5, 0xee));
            fondo = g;
        }
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setBrush(fondo);
        if (fuoco) {
            p->setPen(QPen(QColor(0xe0, 0xa8, 0x00), 2));
            p->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        } else {
            p->setPen(QPen(QColor(0x9a, 0xa7, 0xb8), 1));
            p->drawRoundedRect(r, 5, 5);
        }
        p->restore();
    }
};

// Qt asks to polish every part as soon as the event loop runs, also the parts of the many
// windows made at start-up and not shown; showing a window polishes its parts anyway.
class PoliturAllaVista : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return e->type() == QEvent::PolishRequest && o->isWidgetType()
            && !static_cast<QWidget*>(o)->window()->isVisible();
    }
};

} // namespace

void installa()
{
    static PoliturAllaVista politura;
    qApp->installEventFilter(&politura);
    QApplication::setStyle(new StileTarvolo);
    // Every push button: one ink (and one font, given when it is polished).
    QPalette pulsanti = QApplication::palette();
    pulsanti.setColor(QPalette::Active, QPalette::ButtonText, kInchiostro);
    pulsanti.setColor(QPalette::Inactive, QPalette::ButtonText, kInchiostro);
    pulsanti.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8a, 0x8a, 0x8a));
    QApplication::setPalette(pulsanti, "TButton");
}

void ruolo(QWidget* w, Ruolo r)
{
    w->setProperty(kProprieta, int(r));
    if (r == Sezione || r == Colonna || r == Contenitore || r == Scheda || r == Stato)
        w->setAutoFillBackground(false); // the rounded ground is painted, corners stay clear
    applicaTesto(w, r);
    w->update();
}

void pulsanteBarra(TImage* i, const char* nome)
{
    i->setPicture(QStringLiteral(":/img/pulsante_%1.svg").arg(QLatin1String(nome)));
}

} // namespace stile
