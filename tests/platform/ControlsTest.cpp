#include "support/Harness.h"

#include "common/KeyFilters.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Stile.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QTextCursor>
#include <QFile>
#include <QInputMethodEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <tuple>

// Readable QStrings in test failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A small window with two fields and a button, built for the layer's rules.
struct Fixture {
    TForm form;
    TEdit* a = new TEdit(&form);
    TEdit* b = new TEdit(&form);
    TButton* ok = new TButton(QStringLiteral("OK"), &form);
    Fixture()
    {
        form.resize(300, 200);
        a->setGeometry(10, 10, 120, 24);
        b->setGeometry(10, 50, 120, 24);
        ok->setGeometry(10, 90, 80, 28);
    }
};

class ControlsTest : public EnvTest {};

TEST_F(ControlsTest, KeyCodesReachHandlerAndFilterSwallows)
{
    Fixture f;
    std::vector<std::pair<int, int>> seen;
    f.a->onKeyDown = [&](int& key, QChar& ch) {
        seen.push_back({key, ch.unicode()});
        FiltroNumerico(key, ch);
    };
    tst::type(f.a, QStringLiteral("1.2%3'4,5-"));
    EXPECT_EQ(f.a->text(), QStringLiteral("1234,5"));
    tst::key(f.a, Qt::Key_Backspace);
    tst::key(f.a, Qt::Key_Left);
    tst::key(f.a, Qt::Key_Delete);
    tst::key(f.a, Qt::Key_Right);
    EXPECT_EQ(f.a->text(), QStringLiteral("1234"));
    const std::vector<std::pair<int, int>> tail(seen.end() - 4, seen.end());
    EXPECT_EQ(tail, (std::vector<std::pair<int, int>>{{8, 0}, {37, 0}, {46, 0}, {39, 0}}));
    // '.' (Qt key 0x2E == 46) and '%' (0x25 == 37) and '\'' (0x27 == 39) are characters, not edits.
    EXPECT_EQ(seen[1], (std::pair<int, int>{0, '.'}));
}

TEST_F(ControlsTest, TabMovesFocusBeforeHandler)
{
    Fixture f;
    int calls = 0;
    f.a->onKeyDown = [&](int& key, QChar& ch) {
        ++calls;
        FiltroNumerico(key, ch);
    };
    tst::focus(f.a);
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_EQ(calls, 0);
    QTest::keyClick(f.b, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
}

TEST_F(ControlsTest, EnterMovesNoFocusAndPressesOnlyAFocusedButton)
{
    Fixture f;
    int clicks = 0;
    f.ok->onClick = [&] { ++clicks; };
    tst::key(f.a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    EXPECT_EQ(clicks, 0); // no default button
    f.a->onKeyDown = [&](int& key, QChar&) {
        if (key == 13)
            f.ok->setFocus();
    };
    tst::key(f.a, Qt::Key_Return); // the chain ends on the button...
    EXPECT_EQ(QApplication::focusWidget(), f.ok);
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(f.ok, Qt::Key_Return); // ...and a second Enter presses it
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(f.ok, Qt::Key_Enter);
    QTest::keyClick(f.ok, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    // A button's own key handler may still swallow Enter.
    f.ok->onKeyDown = [](int& key, QChar& ch) {
        key = 0;
        ch = QChar(0);
    };
    QTest::keyClick(f.ok, Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

// Focus from the keyboard or the program selects the whole text so that typing replaces
// it; a click places the caret. Plain, filtered and combo fields alike.
TEST_F(ControlsTest, FocusByKeyOrProgramSelectsAllAndTypingReplaces)
{
    Fixture f;
    auto* c = new TComboEdit(&f.form);
    c->setGeometry(10, 130, 120, 24);
    f.b->onKeyDown = [](int& key, QChar& ch) { FiltroNumerico(key, ch); };
    c->events().onKeyDown = [](int& key, QChar& ch) { FiltroCifre(key, ch); };
    QWidget::setTabOrder(f.a, f.b);
    QWidget::setTabOrder(f.b, c);
    struct Caso {
        const char* come;
        std::function<void(QWidget*)> arriva;
    } casi[] = {
        {"Tab", [&](QWidget* w) {
             QWidget* prima = w == f.b ? static_cast<QWidget*>(f.a) : f.b;
             tst::focus(prima);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
        {"program", [&](QWidget* w) {
             tst::focus(f.ok);
             w->setFocus();
         }},
        {"dialog closing", [&](QWidget* w) {
             tst::focus(w);
             TForm dialog;
             tst::activate(&dialog);
             dialog.hide();
             tst::activate(&f.form);
         }},
    };
    for (const Caso& k : casi) {
        for (auto [campo, prima, digitato, atteso] :
             {std::tuple<QWidget*, QString, QString, QString>{f.b, QStringLiteral("0,00"), QStringLiteral("4,5"), QStringLiteral("4,5")},
              {c, QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("15")}}) {
            auto* e = campo == c ? c->edit() : static_cast<TEdit*>(campo);
            e->setText(prima);
            k.arriva(campo);
            QApplication::processEvents();
            EXPECT_EQ(e->selectedText(), prima) << k.come;
            tst::type(campo, digitato);
            EXPECT_EQ(e->text(), atteso) << k.come;
        }
    }
    // Backspace and Delete take the whole selection in a filtered field too.
    for (Qt::Key tasto : {Qt::Key_Backspace, Qt::Key_Delete}) {
        f.b->setText(QStringLiteral("12,50"));
        tst::focus(f.ok);
        f.b->setFocus();
        QTest::keyClick(f.b, tasto);
        EXPECT_EQ(f.b->text(), QString());
    }
    // A click puts the caret where it lands.
    f.a->setText(QStringLiteral("Giuseppe"));
    tst::focus(f.ok);
    QTest::mouseClick(f.a, Qt::LeftButton, {}, QPoint(f.a->width() - 4, f.a->height() / 2));
    EXPECT_TRUE(f.a->hasFocus());
    EXPECT_FALSE(f.a->hasSelectedText());
    tst::type(f.a, QStringLiteral("!"));
    EXPECT_EQ(f.a->text(), QStringLiteral("Giuseppe!"));
}

// Dead keys and compose deliver text through the input method, past the key events.
TEST_F(ControlsTest, InputMethodTextPassesTheKeyFilterAndMaxLength)
{
    Fixture f;
    f.a->onKeyDown = [](int& key, QChar& ch) { FiltroNumerico(key, ch); };
    f.a->MaxLength = 4;
    int typing = 0;
    f.a->onTyping = [&] { ++typing; };
    tst::focus(f.a);
    auto commit = [](QWidget* w, const QString& text) {
        QInputMethodEvent ev;
        ev.setCommitString(text);
        QApplication::sendEvent(w, &ev);
    };
    commit(f.a, QStringLiteral("1é,2"));
    EXPECT_EQ(f.a->text(), QStringLiteral("1,2"));
    commit(f.a, QStringLiteral("345"));
    EXPECT_EQ(f.a->text(), QStringLiteral("1,23"));
    EXPECT_EQ(typing, 2);
    auto* memo = new TMemo(&f.form);
    memo->MaxLength = 3;
    memo->onKeyDown = [](int& key, QChar& ch) { FiltroDescrizione(key, ch); };
    tst::focus(memo);
    commit(memo, QStringLiteral("aè&bc"));
    EXPECT_EQ(memo->text(), QStringLiteral("abc"));
}

TEST_F(ControlsTest, MaxLengthLimitsTypingOnly)
{
    Fixture f;
    f.a->MaxLength = 3;
    tst::type(f.a, QStringLiteral("abcdef"));
    EXPECT_EQ(f.a->text(), QStringLiteral("abc"));
    f.a->setText(QStringLiteral("longer than three"));
    EXPECT_EQ(f.a->text(), QStringLiteral("longer than three"));
}

// Pastes by the keys and by the context menu's "Paste".
void incollaConTasti(QWidget* w) { QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier); }
void incollaConMaiuscInsert(QWidget* w) { QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier); }
void incollaDalMenu(QWidget* w)
{
    QContextMenuEvent ev(QContextMenuEvent::Keyboard, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &ev);
    QMenu* menu = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(t); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* a = azioneIncolla(menu);
    if (!a) // a memo's menu
        for (QAction* m : menu->actions())
            if (m->text().startsWith(QCoreApplication::translate("QWidgetTextControl", "&Paste")))
                a = m;
    ASSERT_NE(a, nullptr);
    a->trigger();
    menu->close();
}

TEST_F(ControlsTest, APasteObeysMaxLengthAndTheKeyFilterAsTypingDoes)
{
    Fixture f;
    f.a->MaxLength = 250;
    f.b->onKeyDown = [](int& key, QChar& ch) { FiltroNumerico(key, ch); };
    auto* memo = new TMemo(&f.form);
    memo->setGeometry(140, 10, 150, 100);
    memo->MaxLength = 250;
    int typing = 0;
    f.a->onTyping = [&] { ++typing; };
    const std::pair<const char*, void (*)(QWidget*)> vie[] = {
        {"Ctrl+V", incollaConTasti}, {"Shift+Ins", incollaConMaiuscInsert}, {"menu", incollaDalMenu}};
    for (const auto& [nome, incolla] : vie) {
        SCOPED_TRACE(nome);
        QApplication::clipboard()->setText(QString(300, QLatin1Char('x')));
        f.a->setText(QStringLiteral("ab"));
        tst::focus(f.a);
        f.a->setCursorPosition(2);
        typing = 0;
        incolla(f.a);
        EXPECT_EQ(f.a->text().size(), 250);
        EXPECT_TRUE(f.a->text().startsWith(QStringLiteral("abxx")));
        EXPECT_GE(typing, 1);
        memo->setText(QString());
        tst::focus(memo);
        incolla(memo);
        EXPECT_EQ(memo->text().size(), 250);
        // The key filter: what typing refuses a paste leaves out.
        QApplication::clipboard()->setText(QStringLiteral("1é,2"));
        f.b->clear();
        tst::focus(f.b);
        incolla(f.b);
        EXPECT_EQ(f.b->text(), QStringLiteral("1,2"));
    }
    // The selection the paste replaces makes room.
    QApplication::clipboard()->setText(QStringLiteral("yz"));
    f.a->setText(QString(250, QLatin1Char('x')));
    tst::focus(f.a);
    f.a->deselect();
    incollaConTasti(f.a); // full: nothing goes in
    EXPECT_EQ(f.a->text(), QString(250, QLatin1Char('x')));
    f.a->setSelection(0, 2);
    incollaConTasti(f.a);
    EXPECT_EQ(f.a->text(), QStringLiteral("yz") + QString(248, QLatin1Char('x')));
    // A read-only text takes no paste.
    memo->setReadOnly(true);
    memo->setText(QStringLiteral("guida"));
    tst::focus(memo);
    incollaConTasti(memo);
    EXPECT_EQ(memo->text(), QStringLiteral("guida"));
}

// Drops and pastes take what typing would: the characters the key filter lets through,
// up to MaxLength, in every kind of field. One that lets nothing through changes nothing,
// a selection included.
TEST_F(ControlsTest, DropsAndPastesPassTheKeyFilterAndMaxLengthInEveryField)
{
    TForm form;
    form.resize(300, 200);
    auto* edit = new TEdit(&form);
    edit->setGeometry(10, 10, 120, 24);
    auto* combo = new TComboEdit(&form);
    combo->setGeometry(10, 50, 120, 24);
    auto* memo = new TMemo(&form);
    memo->setGeometry(140, 10, 150, 100);
    struct Campo {
        const char* nome;
        QWidget* w;
        FieldEvents& eventi;
        std::function<QString()> testo;
        std::function<void(const QString&)> imposta;
        std::function<QString()> selezione;
        std::function<void(int, int)> seleziona;
    } campi[] = {
        {"edit", edit, *edit, [=] { return edit->text(); }, [=](const QString& t) { edit->setText(t); },
         [=] { return edit->selectedText(); }, [=](int da, int n) { edit->setSelection(da, n); }},
        {"combo", combo, combo->events(), [=] { return combo->text(); }, [=](const QString& t) { combo->setText(t); },
         [=] { return combo->edit()->selectedText(); }, [=](int da, int n) { combo->edit()->setSelection(da, n); }},
        {"memo", memo, *memo, [=] { return memo->text(); }, [=](const QString& t) { memo->setText(t); },
         [=] { return memo->textCursor().selectedText(); },
         [=](int da, int n) {
             QTextCursor c = memo->textCursor();
             c.setPosition(da);
             c.setPosition(da + n, QTextCursor::KeepAnchor);
             memo->setTextCursor(c);
         }},
    };
    const std::pair<const char*, std::function<void(QWidget*, const QString&)>> vie[] = {
        {"drop", [](QWidget* w, const QString& t) { tst::drop(w, t); }},
        {"Ctrl+V", [](QWidget* w, const QString& t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
         }},
    };
    struct Caso {
        const char* prima;
        const char* dato;
        const char* dopo;
    } casi[] = {
        {"", "12ab34cd5678", "12345"},
        {"9", "12ab34cd5678", "91234"},
        {"12345", "6", "12345"}, // full
    };
    for (Campo& c : campi) {
        c.eventi.onKeyDown = [](int& key, QChar& ch) { FiltroCifre(key, ch); };
        c.eventi.MaxLength = 5;
        for (const auto& [via, incolla] : vie) {
            SCOPED_TRACE(std::string(c.nome) + ", " + via);
            for (const Caso& k : casi) {
                c.imposta(QString::fromUtf8(k.prima));
                tst::focus(c.w);
                c.seleziona(int(c.testo().size()), 0);
                incolla(c.w, QString::fromUtf8(k.dato));
                EXPECT_EQ(c.testo(), QString::fromUtf8(k.dopo)) << k.prima << " + " << k.dato;
            }
            // Nothing that may go in: the text and its selection stay.
            c.imposta(QStringLiteral("39100"));
            c.seleziona(1, 3);
            incolla(c.w, QStringLiteral("abc"));
            EXPECT_EQ(c.testo(), QStringLiteral("39100"));
            EXPECT_EQ(c.selezione(), QStringLiteral("910"));
        }
    }
    // A drag that would put nothing in is refused before it is dropped.
    edit->setText(QString());
    QMimeData lettere;
    lettere.setText(QStringLiteral("abc"));
    QDragEnterEvent sopra(QPoint(5, 5), Qt::CopyAction, &lettere, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &sopra);
    EXPECT_FALSE(sopra.isAccepted());
    QMimeData cifre;
    cifre.setText(QStringLiteral("a1"));
    QDragEnterEvent ammesso(QPoint(5, 5), Qt::CopyAction, &cifre, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &ammesso);
    EXPECT_TRUE(ammesso.isAccepted());
    QDragLeaveEvent via;
    QApplication::sendEvent(edit, &via);
}

TEST_F(ControlsTest, TypingFiresOnlyForUserChanges)
{
    Fixture f;
    int typing = 0, change = 0;
    f.a->onTyping = [&] { ++typing; };
    f.a->onChange = [&] { ++change; };
    f.a->setText(QStringLiteral("x"));
    EXPECT_EQ(typing, 0);
    EXPECT_EQ(change, 1);
    tst::type(f.a, QStringLiteral("yz"));
    EXPECT_EQ(typing, 2);
    EXPECT_EQ(change, 3);
}

TEST_F(ControlsTest, FocusFrameShownOnEnterHiddenBeforeExitHandler)
{
    Fixture f;
    auto* frame = new TRectangle(&f.form);
    frame->frame(f.a);
    bool visibleInExit = true;
    f.a->onExit = [&] { visibleInExit = frame->isVisible(); };
    tst::focus(f.a);
    EXPECT_TRUE(frame->isVisible());
    tst::focus(f.b);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(visibleInExit);
}

TEST_F(ControlsTest, ComboEditKeepsTextWhenSelectionCleared)
{
    TForm form;
    auto* c = new TComboEdit(&form);
    c->setItems({QStringLiteral("RM"), QStringLiteral("MI")});
    c->setItemIndex(1);
    EXPECT_EQ(c->text(), QStringLiteral("MI"));
    c->setItemIndex(-1);
    EXPECT_EQ(c->text(), QStringLiteral("MI"));
    EXPECT_EQ(c->itemIndex(), -1);
    c->setText(QStringLiteral("rm"));
    tst::key(c, Qt::Key_Return);
    EXPECT_EQ(c->text(), QStringLiteral("rm")); // no insert, no case change by matching
    EXPECT_EQ(c->count(), 2);
}

TEST_F(ControlsTest, ComboEditTakesFocusAndKeysThroughItsEdit)
{
    Fixture f;
    auto* c = new TComboEdit(&f.form);
    c->setGeometry(10, 130, 120, 24);
    auto* frame = new TRectangle(&f.form);
    frame->frame(c);
    QWidget::setTabOrder(f.a, c);
    QWidget::setTabOrder(c, f.b);
    c->setItems({QStringLiteral("10"), QStringLiteral("20")});
    c->setItemIndex(1);
    int enters = 0, exits = 0;
    c->events().onEnter = [&] { ++enters; };
    c->events().onExit = [&] { ++exits; };
    c->events().onCanFocus = [c] { c->setItemIndex(-1); };
    c->events().onKeyDown = [](int& key, QChar& ch) { FiltroCifre(key, ch); };

    tst::focus(f.a);
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_TRUE(c->hasFocus());
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(c->itemIndex(), -1);
    EXPECT_EQ(c->text(), QStringLiteral("20"));
    c->edit()->setCursorPosition(2);
    tst::type(c, QStringLiteral("3x."));
    EXPECT_EQ(c->text(), QStringLiteral("203"));
    tst::key(c, Qt::Key_Down); // the list keys reach the handler too: swallowed here
    EXPECT_EQ(c->text(), QStringLiteral("203"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    // The wheel over a field the user is not in leaves its text alone.
    QWheelEvent wheel(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c, &wheel);
    EXPECT_EQ(c->text(), QStringLiteral("203"));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(frame->isVisible());
    QTest::keyClick(f.b, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(c->hasFocus());
}

TEST_F(ControlsTest, SortedListFoldsOnlyAsciiLetters)
{
    TListBox list;
    list.setSorted(true);
    list.addLine(QStringLiteral("beta"), 1);
    list.addLine(QStringLiteral("Alfa"), 2);
    list.addLine(QStringLiteral("\u00C0ncora"), 3);
    list.addLine(QStringLiteral("ALFA"), 4);
    EXPECT_EQ(list.line(0), QStringLiteral("Alfa"));
    EXPECT_EQ(list.line(1), QStringLiteral("ALFA"));
    EXPECT_EQ(list.line(2), QStringLiteral("beta"));
    EXPECT_EQ(list.line(3), QStringLiteral("\u00C0ncora"));
    EXPECT_EQ(list.tagOf(3), 3);

    // Many lines at once come out as they would one by one: equal lines in arrival
    // order (the tags tell them apart), then later lines placed among them.
    const std::vector<std::pair<QString, qint64>> lines = {
        {QStringLiteral("rossi"), 1}, {QStringLiteral("Bianchi"), 2}, {QStringLiteral("ROSSI"), 3},
        {QStringLiteral("\u00C8ra"), 4}, {QStringLiteral("bianchi"), 5}, {QStringLiteral(""), 6},
        {QStringLiteral("rossi"), 7}, {QStringLiteral("Rossini"), 8}, {QStringLiteral("z"), 9}};
    auto contents = [](const TListBox& l) {
        std::vector<std::pair<QString, qint64>> c;
        for (int i = 0; i < l.count(); ++i)
            c.emplace_back(l.line(i), l.tagOf(i));
        return c;
    };
    for (const bool sorted : {true, false}) {
        TListBox one, many;
        one.setSorted(sorted);
        many.setSorted(sorted);
        for (const auto& [text, tag] : lines)
            one.addLine(text, tag);
        many.addLines(lines);
        EXPECT_EQ(contents(many), contents(one));
        one.addLine(QStringLiteral("Rossi"), 10);
        many.addLines({{QStringLiteral("Rossi"), 10}});
        EXPECT_EQ(contents(many), contents(one));
    }
}

TEST_F(ControlsTest, PictureIsDrawnWhenItsWindowIsFirstShown)
{
    const QString svg = path(QStringLiteral("figura.svg"));
    {
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                "<rect width='40' height='20' fill='#1060c0'/><circle cx='10' cy='10' r='8' fill='red'/></svg>");
    }
    // The picture as drawn at once: the svg scaled into the control, proportions kept.
    auto drawn = [&](QSize size) {
        QSvgRenderer r(svg);
        QImage img(r.defaultSize().scaled(size, Qt::KeepAspectRatio), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        r.render(&p);
        return img;
    };
    auto shown = [](const TImage* i) { return i->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); };

    TForm form;
    form.resize(300, 200);
    auto* img = new TImage(&form);
    img->setGeometry(10, 10, 120, 80);
    img->setPicture(svg);
    EXPECT_TRUE(img->pixmap().isNull()); // nothing drawn for a hidden window
    img->resize(100, 60);
    EXPECT_TRUE(img->pixmap().isNull());
    form.show();
    EXPECT_EQ(shown(img), drawn(QSize(100, 60)));
    img->resize(60, 60); // shown: drawn again at once
    EXPECT_EQ(shown(img), drawn(QSize(60, 60)));

    // A window grabbed before it was ever shown shows its picture all the same.
    TForm hidden;
    hidden.resize(200, 100);
    auto* other = new TImage(&hidden);
    other->setGeometry(0, 0, 80, 40);
    other->setPicture(svg);
    const QImage grabbed = hidden.grab().toImage();
    EXPECT_EQ(shown(other), drawn(QSize(80, 40)));
    EXPECT_EQ(grabbed.pixelColor(60, 10), QColor(0x10, 0x60, 0xc0));
}

// Closing a window from inside a field leaves the field: no frame lit while hidden, and
// the field's enter step runs again when the window comes back.
TEST_F(ControlsTest, HidingTheWindowLeavesTheField)
{
    Fixture f;
    auto* frame = new TRectangle(&f.form);
    frame->frame(f.a);
    int enters = 0;
    f.a->onEnter = [&] { ++enters; };
    tst::focus(f.a);
    EXPECT_EQ(enters, 1);
    f.form.Hide();
    EXPECT_FALSE(f.a->entered);
    tst::activate(&f.form);
    EXPECT_FALSE(frame->isHidden() && f.a->hasFocus()); // lit again only by entering
    tst::focus(f.a);
    EXPECT_EQ(enters, 2);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(ControlsTest, FocusFrameStopsShortOfTheCaptionAbove)
{
    TForm form;
    auto* caption = new TLabel(QStringLiteral("Cognome:"), &form);
    caption->setGeometry(10, 10, 100, 16);
    auto* e = new TEdit(&form);
    e->setGeometry(10, 27, 100, 24);
    auto* frame = new TRectangle(&form);
    frame->frame(e);
    EXPECT_GT(frame->geometry().top(), caption->geometry().bottom());
    EXPECT_EQ(frame->geometry().bottom(), e->geometry().bottom() + 4);
    EXPECT_EQ(frame->geometry().left(), e->geometry().left() - 4);
}

TEST_F(ControlsTest, DialogsOfferNeitherMinimiseNorMaximise)
{
    TForm owner;
    TForm owned(&owner);
    TForm modal; // a global instance shown modally is a dialog too
    modal.ShowModal();
    TForm module;
    for (TForm* d : {&owned, &modal}) {
        EXPECT_TRUE(d->isDialog());
        EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(d->windowFlags() & Qt::WindowTitleHint);
        d->setBorderIcons(false);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
    EXPECT_FALSE(module.isDialog());
    // A dialog minimised alone comes back; minimised with the window it belongs to, it
    // comes back with that window.
    tst::activate(&owner);
    tst::activate(&owned);
    owned.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(tst::attendi([&] { return !(owned.windowState() & Qt::WindowMinimized); },
                             "the dialog minimised alone back", 2000));
    owner.setWindowState(Qt::WindowMinimized);
    owned.setWindowState(Qt::WindowMinimized);
    QTest::qWait(400);
    EXPECT_TRUE(owned.windowState() & Qt::WindowMinimized);
    owner.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(tst::attendi([&] { return !(owned.windowState() & Qt::WindowMinimized); },
                             "the dialog back with its window", 2000));
}

// The one look holds whatever a window asks of its parts, and costs nothing for windows
// that are not shown.
TEST_F(ControlsTest, OneLookForEveryWindowPolishedWhenShown)
{
    TForm f;
    f.setFont(QFont(QStringLiteral("Verdana"), 12));
    auto* b = new TButton(QStringLiteral("Salva"), &f);
    auto* stato = new TLabel(QStringLiteral("Pronto"), &f);
    stato->setGeometry(0, 40, 200, 24);
    stile::ruolo(stato, stile::Stato);
    auto* totale = new TEdit(&f);
    stile::ruolo(totale, stile::Evidenza);
    auto* sezione = new TGroupBox(QStringLiteral("Acquisto"), &f);
    sezione->setGeometry(0, 80, 200, 80);
    stile::ruolo(sezione, stile::Sezione);

    QApplication::processEvents();
    EXPECT_FALSE(b->testAttribute(Qt::WA_WState_Polished)); // hidden: not yet

    f.resize(220, 180);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(b->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(b->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(b->font().pointSize(), 9);
    EXPECT_TRUE(b->font().bold());
    EXPECT_EQ(b->palette().color(QPalette::ButtonText), QColor(0x1e, 0x3c, 0x78));
    EXPECT_EQ(stato->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(totale->palette().color(QPalette::Text), QColor(0xdc, 0x14, 0x3c));
    const QImage img = f.grab().toImage();
    EXPECT_EQ(QColor(img.pixel(100, 52)), QColor(0x1e, 0x3c, 0x78)); // the status band
    EXPECT_EQ(QColor(img.pixel(100, 130)), QColor(0xee, 0xf2, 0xf7)); // the section ground
}

namespace {
// A window made whole by its constructor, and one that waits when the table makes it.
struct Intera : TForm {
    int ridimensionamenti = 0;
    void resizeEvent(QResizeEvent*) override { ++ridimensionamenti; }
};
struct Differita : Intera {
    QWidget* parte = nullptr;
    Differita()
    {
        if (!partiDifferite())
            costruisciParti();
    }
    void costruisciParti() override { parte = new QWidget(this); }
};
} // namespace

// Only a window that asks waits for its parts; either way, however it is shown, its
// layout sees its size.
TEST_F(ControlsTest, TableWindowsWaitOnlyWhenTheyAsk)
{
    std::unique_ptr<Intera> intera(CreaConPartiDifferite<Intera>());
    intera->resize(300, 200);
    intera->show(); // not through Show(): nothing made it whole but its constructor
    QApplication::processEvents();
    EXPECT_GT(intera->ridimensionamenti, 0);

    std::unique_ptr<Differita> differita(CreaConPartiDifferite<Differita>());
    EXPECT_EQ(differita->parte, nullptr);
    differita->resize(300, 200);
    differita->Show();
    QApplication::processEvents();
    EXPECT_NE(differita->parte, nullptr);
    EXPECT_GT(differita->ridimensionamenti, 0);
    Differita fresca; // made by a caller, not the table: whole at once
    EXPECT_NE(fresca.parte, nullptr);
}

TEST_F(ControlsTest, BorderlessFormRefusesWindowSystemClose)
{
    TForm form;
    form.setBorderIcons(false);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint); // no dead close button on show
    EXPECT_TRUE(form.windowFlags() & Qt::WindowTitleHint);
    tst::activate(&form);
    form.windowHandle()->close(); // what the window's close button sends
    EXPECT_TRUE(form.isVisible());
    form.Close();
    EXPECT_FALSE(form.isVisible());
    // A close button added by the window manager anyway does what the window's own
    // way out does.
    auto* esci = new TButton(QStringLiteral("Esci"), &form);
    esci->onClick = [&] { form.Close(); };
    form.setUscita(esci);
    tst::activate(&form);
    form.windowHandle()->close();
    EXPECT_TRUE(tst::attendi([&] { return !form.isVisible(); }, "the window closed by its own way out", 2000));
}

} // namespace

namespace {

TEST(ControlsListTest, EnterOnTheSelectedLineDoesWhatADoubleClickDoes)
{
    TForm form;
    auto* list = new TListBox(&form);
    list->setGeometry(10, 10, 200, 100);
    list->addLine(QStringLiteral("uno"), 1);
    list->addLine(QStringLiteral("due"), 2);
    std::vector<qint64> caricate;
    list->onDblClick = [&] { caricate.push_back(list->tagOf(list->itemIndex())); };
    tst::focus(list);
    list->clearSelection();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(caricate.empty()); // nothing selected, nothing loaded
    list->setItemIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_EQ(caricate, (std::vector<qint64>{2, 1}));
}

// The fixed columns of a list line show whole at the list's design width; short lines
// keep the full-size font, and a wider list shows more without growing the font.
TEST(ControlsListTest, ListFontFitsTheLongestLineAtTheDesignWidth)
{
    TForm form;
    auto* list = new TListBox(&form);
    list->setFont(designFont(QStringLiteral("Courier New"), 12));
    list->setGeometry(0, 0, 801, 200);
    list->addLine(QStringLiteral("corta"));
    list->adattaCarattere(801);
    EXPECT_EQ(list->font().pixelSize(), 16);
    const QString lunga = QString(100, QLatin1Char('x')) + QStringLiteral("  Valore: € 1585278,00   ");
    list->addLine(lunga);
    list->adattaCarattere(801);
    const int px = list->font().pixelSize();
    EXPECT_LT(px, 16);
    EXPECT_GE(px, 10);
    EXPECT_LE(QFontMetricsF(list->font()).horizontalAdvance(lunga.trimmed()),
              801 - list->verticalScrollBar()->sizeHint().width());
    list->setGeometry(0, 0, 1200, 200);
    list->adattaCarattere(801);
    EXPECT_EQ(list->font().pixelSize(), px);
}

// Qt lays out a list's lines all with the size of one of them; none may be cut for it,
// wherever the longest stands and however the list was filled, and the list scrolls
// sideways to the end of the longest.
TEST(ControlsListTest, EveryLineShowsWholeWhereverTheLongestStands)
{
    // Fixed-width columns, the last one as long as its value.
    const QString colonne = QStringLiteral(" del 10/05/2024  Rossi Mario") + QString(60, QLatin1Char(' '));
    const QString lunga = QStringLiteral("Scheda n. 1") + colonne + QStringLiteral("Tot. € 1234,56");
    const QString corta = QStringLiteral("Scheda n. 2") + colonne + QStringLiteral("Tot. € 1,00");
    const auto disponi = [](TListBox* l) { l->visualItemRect(l->item(0)); };
    struct Caso {
        const char* come;
        std::function<void(TListBox*)> riempi;
    } casi[] = {
        {"sorted, filled in one go", [&](TListBox* l) {
             l->setSorted(true);
             l->addLines({{corta, 2}, {lunga, 1}});
         }},
        {"file order, line by line", [&](TListBox* l) {
             l->addLine(lunga, 1);
             l->addLine(corta, 2);
         }},
        {"a longer line added to a list already drawn", [&](TListBox* l) {
             l->setSorted(true);
             l->addLine(corta, 2);
             disponi(l);
             l->addLine(lunga, 1);
         }},
        {"a line padded with blanks", [&](TListBox* l) {
             // The blanks take room: cut, the line would end in "…".
             l->addLine(QStringLiteral("Scheda n. 3") + QString(150, QLatin1Char(' ')));
             l->addLine(lunga);
         }},
        {"the font changed after drawing", [&](TListBox* l) {
             // Widest in a fixed-pitch font, not in a proportional one.
             l->addLine(QString(40, QLatin1Char('M')));
             l->addLine(QString(60, QLatin1Char('i')) + QStringLiteral("1"));
             disponi(l);
             l->setFont(designFont(QStringLiteral("Arial"), 12));
         }},
        {"the font fitted after filling", [&](TListBox* l) {
             l->setSorted(true);
             l->addLines({{corta, 2}, {lunga, 1}});
             disponi(l);
             l->adattaCarattere(300);
         }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.come);
        TForm form;
        form.resize(320, 170);
        auto* l = new TListBox(&form);
        l->setGeometry(10, 10, 300, 150);
        l->setFont(designFont(QStringLiteral("Courier New"), 12));
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        form.show();
        k.riempi(l);
        EXPECT_TRUE(tst::righeIntere(l));
    }
}

TEST(ControlsHintTest, HintOfAControlOnABackgroundPanelStays)
{
    TForm form;
    form.resize(300, 200);
    auto* status = new TLabel(&form);
    form.setStatusLine(status);
    auto* panel = new TPanel(&form);
    panel->setGeometry(0, 0, 300, 150);
    auto* img = new TImage(panel);
    img->setGeometry(10, 10, 40, 40);
    img->hint = QStringLiteral("immagine");
    auto* btn = new TButton(QStringLiteral("B"), panel);
    btn->setGeometry(60, 10, 40, 40);
    btn->hint = QStringLiteral("pulsante");
    auto* chk = new TCheckBox(QStringLiteral("C"), panel);
    chk->setGeometry(110, 10, 60, 40);
    chk->hint = QStringLiteral("casella");
    form.show();
    for (auto [w, hint] : {std::pair<QWidget*, QString>{img, QStringLiteral("immagine")},
                           {btn, QStringLiteral("pulsante")},
                           {chk, QStringLiteral("casella")}}) {
        QMouseEvent ev(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
        EXPECT_EQ(status->text(), hint);
    }
    // A grid clears it, as the background does.
    auto* grid = new TStringGrid(&form);
    grid->setGeometry(0, 150, 300, 50);
    grid->setSize(2, 2);
    grid->show();
    QTest::mouseMove(grid->viewport(), QPoint(10, 10));
    QMouseEvent ev(QEvent::MouseMove, QPointF(12, 12), grid->viewport()->mapToGlobal(QPointF(12, 12)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &ev);
    EXPECT_EQ(status->text(), QString());
}

} // namespace

namespace {

QStringList avvisiQt;
void raccogli(QtMsgType, const QMessageLogContext&, const QString& msg) { avvisiQt << msg; }

TEST(ControlsComboTest, ComboEditIsBuiltWithoutQtWarningsAndTakesTypedText)
{
    avvisiQt.clear();
    QtMessageHandler prima = qInstallMessageHandler(raccogli);
    TForm form;
    auto* c = new TComboEdit(&form);
    c->setGeometry(10, 10, 150, 24);
    qInstallMessageHandler(prima);
    EXPECT_TRUE(avvisiQt.isEmpty()) << avvisiQt.join(QLatin1Char('\n')).toStdString();
    form.show();
    tst::type(c, QStringLiteral("Diesel"));
    EXPECT_EQ(c->text(), QStringLiteral("Diesel"));
}

} // namespace

namespace {

TEST_F(ControlsTest, AFieldReachedByKeysOrByTheProgramSelectsItsText)
{
    Fixture f;
    f.a->setText(QStringLiteral("vecchio"));
    f.b->setText(QStringLiteral("testo"));
    f.a->onKeyDown = [&](int& key, QChar&) {
        if (key == vk::Return)
            f.b->setFocus();
    };
    tst::focus(f.a);
    EXPECT_EQ(f.a->selectedText(), QStringLiteral("vecchio"));
    tst::key(f.a, Qt::Key_Return); // an Enter chain moves by program
    EXPECT_EQ(f.b->selectedText(), QStringLiteral("testo"));
    tst::type(f.b, QStringLiteral("nuovo"));
    EXPECT_EQ(f.b->text(), QStringLiteral("nuovo"));
    tst::key(f.b, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.a->selectedText(), QStringLiteral("vecchio"));
    // A click puts the caret where it lands.
    QTest::mouseClick(f.b, Qt::LeftButton, Qt::NoModifier, QPoint(4, 12));
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_TRUE(f.b->selectedText().isEmpty());
}

} // namespace
