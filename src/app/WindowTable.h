#pragma once
// Creates every window of the program once, in the fixed creation order; the first
// is the main window. DistruggiFinestre frees them in reverse order (tests, exit).
void CreaFinestre();
void DistruggiFinestre();
