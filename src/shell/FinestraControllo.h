#pragma once
// The common face of the four checking windows (fiscal code, VAT number, payment
// card, IBAN): a white band with the picture, the prompt, the code edit in a large
// fixed-pitch font and the two buttons "Controlla" and "Chiudi".

#include <QColor>
#include <QString>

class TForm;
class TImage;
class TLabel;
class TEdit;
class TButton;

struct ControlliFinestraControllo {
    TImage* imgLogo;
    TLabel* lblTitolo;
    TEdit* txtCodice;
    TButton* btnControlla;
    TButton* btnChiudi;
};

ControlliFinestraControllo ImpaginaFinestraControllo(TForm* form, const QString& caption,
                                                     const QColor& gradiente,
                                                     const QString& immagine,
                                                     const QString& invito);
