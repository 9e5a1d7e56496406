/*
 * Creates the program's window instances in one fixed sequence and records, for each, a step that
 * deletes it and clears its global pointer. The two crea overloads, one for plain global pointers
 * and one for Globale wrappers, both build the window through CreaConPartiDifferite and push such
 * a step. DistruggiFinestre runs the steps last to first, so windows are deleted in reverse
 * creation order. It leaves the list empty, so a second call does nothing.
 */
#include "app/WindowTable.h"

// One marker line per window keeps each window's include and creation line apart,
// so windows joining the table touch separate lines.

// -- 1 TfrmPassword
#include "shell/Password.h"
// -- 2 TfrmAvvio
#include "app/Avvio.h"
// -- 3 TfrmCambiaPassword
#include "shell/CambiaPassword.h"
// -- 4 TfrmCarta
#include "shell/Carta.h"
// -- 5 TfrmCodFisc
#include "shell/CodFisc.h"
// -- 6 TfrmGuida
#include "shell/Guida.h"
// -- 7 TfrmIban
#include "shell/Iban.h"
// -- 8 TfrmInfo
#include "shell/Info.h"
// -- 9 TfrmPartitaIva
#include "shell/PartitaIVA.h"
// -- 10 TfrmSplash
#include "shell/Splash.h"
// -- 11 TfrmClienti
#include "registers/Clienti.h"
// -- 12 TfrmAllegaCartella
#include "shell/AllegaCartella.h"
// -- 13 TfrmRicontatta
#include "registers/Ricontatta.h"
// -- 14 TfrmTrovaClienti
#include "registers/TrovaClienti.h"
// -- 15 TfrmExpClienti
#include "registers/ExpClienti.h"
// -- 16 TfrmTrovaFlotta
#include "registers/TrovaFlotta.h"
// -- 17 TfrmFlotta
#include "registers/Flotta.h"
// -- 18 TfrmDisponibili
#include "registers/Disponibili.h"
// -- 19 TfrmExpFlotta
#include "registers/ExpFlotta.h"
// -- 20 TfrmMagazzino
#include "warehouse/Magazzino.h"
// -- 21 TfrmGiacenza
#include "warehouse/Giacenza.h"
// -- 22 TfrmSottoscorta
#include "warehouse/Sottoscorta.h"
// -- 23 TfrmExpMagazzino
#include "warehouse/ExpMagazzino.h"
// -- 24 TfrmTrovaMagazzino
#include "warehouse/TrovaMagazzino.h"
// -- 25 TfrmDatiPneumatici
#include "warehouse/DatiPneumatici.h"
// -- 26 TfrmMenuRiepilogo
#include "warehouse/MenuRiepilogo.h"
// -- 27 TfrmRiepilogo
#include "warehouse/Riepilogo.h"
// -- 28 TfrmMenuLavoro
#include "worksheets/MenuLavoro.h"
// -- 29 TfrmLavoro
#include "worksheets/Lavoro.h"
// -- 30 TfrmMenuRiepLavoro
#include "worksheet_documents/MenuRiepLavoro.h"
// -- 31 TfrmRiepLavoro
#include "worksheet_documents/RiepLavoro.h"
// -- 32 TfrmImportaMagazzinoDoc
#include "worksheet_documents/ImportaMagazzinoDoc.h"
// -- 33 TfrmNumerazioneDoc
#include "worksheet_documents/NumerazioneDoc.h"
// -- 34 TfrmDaRiconsegnare
#include "worksheet_documents/DaRiconsegnare.h"
// -- 35 TfrmTrovaLavoro
#include "worksheet_documents/TrovaLavoro.h"
// -- 36 TfrmExpLavoro
#include "worksheet_documents/ExpLavoro.h"
// -- 37 TfrmStampaLav
#include "worksheet_documents/StampaLav.h"
// -- 38 TfrmAnteprimaLav
#include "worksheet_documents/AnteprimaLav.h"
// -- 39 TfrmCrea_PDF_Lav
#include "worksheet_documents/Crea_PDF_Lav.h"
// -- 40 TfrmStampaDet
#include "worksheet_documents/StampaDet.h"
// -- 41 TfrmPreventiviBrevi
#include "quotes/PreventiviBrevi.h"
// -- 42 TfrmLogo
#include "quote_documents/Logo.h"
// -- 43 TfrmImportaMagazzino_PB
#include "quote_documents/ImportaMagazzino_PB.h"
// -- 44 TfrmNumerazione_PB
#include "quote_documents/Numerazione_PB.h"
// -- 45 TfrmDatiVeicolo_PB
#include "quote_documents/DatiVeicolo_PB.h"
// -- 46 TfrmTrovaPreventivi_PB
#include "quote_documents/TrovaPreventivi_PB.h"
// -- 47 TfrmSospesi_PB
#include "quote_documents/Sospesi_PB.h"
// -- 48 TfrmExpPreventivi_PB
#include "quote_documents/ExpPreventivi_PB.h"
// -- 49 TfrmAnteprimaPrev_PB
#include "quote_documents/AnteprimaPrev_PB.h"
// -- 50 TfrmStampaPrev_PB
#include "quote_documents/StampaPrev_PB.h"
// -- 51 TfrmCrea_PDF_Prev_PB
#include "quote_documents/Crea_PDF_Prev_PB.h"

#include <functional>
#include <vector>

namespace {
// Holds one entry per crea call, in creation order. Each lambda holds a reference to a global
// pointer, which outlives this list.
std::vector<std::function<void()>> destroyers;

// Every window is made in the table's order, with its window only: module windows make
// their parts when first used, satellites' global instances never (they are never used).
template <typename T>
[[maybe_unused]] void crea(T*& instance)
{
    instance = CreaConPartiDifferite<T>();
    // The lambda captures the global pointer by reference, not the window, so it deletes whatever
    // that pointer holds when it runs and then sets the pointer to null.
    destroyers.push_back([&instance] {
        delete instance;
        instance = nullptr;
    });
}

template <typename T>
[[maybe_unused]] void crea(Globale<T>& instance)
{
    // The Globale overload deletes through istanza() and clears the wrapper by assigning nullptr.
    instance = CreaConPartiDifferite<T>();
    destroyers.push_back([&instance] {
        delete instance.istanza();
        instance = nullptr;
    });
}
} // namespace

void CreaFinestre()
{
    // Creation order: the first window is the main window.
    // -- 1
    crea(frmPassword);
    // -- 2
    crea(frmAvvio);
    // Registered right after the start menu exists. The null check covers a call made after
    // DistruggiFinestre has cleared frmAvvio.
    ImpostaMenuAvvio([] {
        if (frmAvvio)
            frmAvvio->Show();
    });
    // -- 3
    crea(frmCambiaPassword);
    // -- 4
    crea(frmCarta);
    // -- 5
    crea(frmCodFisc);
    // -- 6
    crea(frmGuida);
    // -- 7
    crea(frmIban);
    // -- 8
    crea(frmInfo);
    // -- 9
    crea(frmPartitaIva);
    // -- 10
    crea(frmSplash);
    // -- 11
    crea(frmClienti);
    // -- 12
    crea(frmAllegaCartella);
    // -- 13
    crea(frmRicontatta);
    // -- 14
    crea(frmTrovaClienti);
    // -- 15
    crea(frmExpClienti);
    // -- 16
    crea(frmTrovaFlotta);
    // -- 17
    crea(frmFlotta);
    // -- 18
    crea(frmDisponibili);
    // -- 19
    crea(frmExpFlotta);
    // -- 20
    crea(frmMagazzino);
    // -- 21
    crea(frmGiacenza);
    // -- 22
    crea(frmSottoscorta);
    // -- 23
    crea(frmExpMagazzino);
    // -- 24
    crea(frmTrovaMagazzino);
    // -- 25
    crea(frmDatiPneumatici);
    // -- 26
    crea(frmMenuRiepilogo);
    // -- 27
    crea(frmRiepilogo);
    // -- 28
    crea(frmMenuLavoro);
    // -- 29
    crea(frmLavoro);
    // -- 30
    crea(frmMenuRiepLavoro);
    // -- 31
    crea(frmRiepLavoro);
    // -- 32
    crea(frmImportaMagazzinoDoc);
    // -- 33
    crea(frmNumerazioneDoc);
    // -- 34
    crea(frmDaRiconsegnare);
    // -- 35
    crea(frmTrovaLavoro);
    // -- 36
    crea(frmExpLavoro);
    // -- 37
    crea(frmStampaLav);
    // -- 38
    crea(frmAnteprimaLav);
    // -- 39
    crea(frmCrea_PDF_Lav);
    // -- 40
    crea(frmStampaDet);
    // -- 41
    crea(frmPreventiviBrevi);
    // -- 42
    crea(frmLogo);
    // -- 43
    crea(frmImportaMagazzino_PB);
    // -- 44
    crea(frmNumerazione_PB);
    // -- 45
    crea(frmDatiVeicolo_PB);
    // -- 46
    crea(frmTrovaPreventivi_PB);
    // -- 47
    crea(frmSospesi_PB);
    // -- 48
    crea(frmExpPreventivi_PB);
    // -- 49
    crea(frmAnteprimaPrev_PB);
    // -- 50
    crea(frmStampaPrev_PB);
    // -- 51
    crea(frmCrea_PDF_Prev_PB);
}

void DistruggiFinestre()
{
    // Each step is called before it is popped, and the loop drains the whole list, so windows are
    // freed newest first.
    while (!destroyers.empty()) {
        destroyers.back()();
        destroyers.pop_back();
    }
}
