// Every list window shows every line whole in its own list (its size, its font, the
// font fitted after filling), with a long line listed before a short one.

#include "support/Harness.h"

#include "platform/Controls.h"
#include "quote_documents/ImportaMagazzino_PB.h"
#include "quote_documents/Sospesi_PB.h"
#include "quote_documents/TrovaPreventivi_PB.h"
#include "registers/Disponibili.h"
#include "registers/Ricontatta.h"
#include "registers/TrovaClienti.h"
#include "registers/TrovaFlotta.h"
#include "views/FinestraElenco.h"
#include "warehouse/Sottoscorta.h"
#include "warehouse/TrovaMagazzino.h"
#include "worksheet_documents/DaRiconsegnare.h"
#include "worksheet_documents/ImportaMagazzinoDoc.h"
#include "worksheet_documents/TrovaLavoro.h"

#include <memory>

namespace {

// A list window over given lines, in file order, instead of its archive.
template <class W>
class SuRighe : public W {
public:
    explicit SuRighe(QStringList righe)
        : m_righe(std::move(righe))
    {
    }

protected:
    bool Scorri(const std::function<bool(const SchedaVista&)>&,
                const std::function<void(const VoceElenco&)>& visita) override
    {
        qint64 n = 0;
        for (const QString& r : m_righe)
            visita(VoceElenco{++n, r});
        return true;
    }

private:
    QStringList m_righe;
};

template <class W>
std::unique_ptr<FinestraElenco> crea(QStringList righe)
{
    return std::make_unique<SuRighe<W>>(std::move(righe));
}

class ElenchiTest : public AppTest {};

TEST_F(ElenchiTest, EveryListWindowShowsEveryLineWhole)
{
    // Fixed-width lines whose last column differs; the longer sorts first.
    const QString lunga = QStringLiteral("Scheda n. 1 ") + QString(130, QLatin1Char('.')) + QStringLiteral("  Tot. € 1234,56");
    const QString corta = QStringLiteral("Scheda n. 2 ") + QString(130, QLatin1Char('.')) + QStringLiteral("  Tot. € 1,00");
    const std::pair<const char*, std::unique_ptr<FinestraElenco> (*)(QStringList)> finestre[] = {
        {"TrovaClienti", crea<TfrmTrovaClienti>},
        {"Ricontatta", crea<TfrmRicontatta>},
        {"TrovaFlotta", crea<TfrmTrovaFlotta>},
        {"Disponibili", crea<TfrmDisponibili>},
        {"TrovaMagazzino", crea<TfrmTrovaMagazzino>},
        {"Sottoscorta", crea<TfrmSottoscorta>},
        {"TrovaLavoro", crea<TfrmTrovaLavoro>},
        {"DaRiconsegnare", crea<TfrmDaRiconsegnare>},
        {"ImportaMagazzinoDoc", crea<TfrmImportaMagazzinoDoc>},
        {"TrovaPreventivi_PB", crea<TfrmTrovaPreventivi_PB>},
        {"Sospesi_PB", crea<TfrmSospesi_PB>},
        {"ImportaMagazzino_PB", crea<TfrmImportaMagazzino_PB>},
    };
    for (const auto& [nome, fai] : finestre) {
        SCOPED_TRACE(nome);
        const std::unique_ptr<FinestraElenco> w = fai({lunga, corta});
        w->show(); // a flag list fills on showing
        if (w->tipo() == FinestraElenco::Tipo::Ricerca)
            w->btnCercaClick();
        ASSERT_EQ(tst::listLines(w->lstRecords), (QStringList{lunga, corta}));
        EXPECT_TRUE(tst::righeIntere(w->lstRecords));
        w->hide();
    }
}

} // namespace
