#pragma once
// The first number of the quotes, kept in "Numerazione.ini"; the quote editor's
// "Nuovo" adds the number of stored quotes to it.

#include "views/FinestraNumerazione.h"

class TfrmNumerazione_PB : public FinestraNumerazione {
    Q_OBJECT
public:
    explicit TfrmNumerazione_PB(QWidget* owner = nullptr);
};

extern TfrmNumerazione_PB* frmNumerazione_PB;
