#pragma once
#include <QStringList>

// The paragraphs of the general help text shown from the start menu.
QStringList GuidaGenerale();
