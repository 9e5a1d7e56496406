#pragma once
// Preview of prepared pages: print, zoom, full screen, close; the pages cannot be edited.

#include "platform/Form.h"
#include "report/Report.h"

class QComboBox;
class QScrollArea;
class TButton;
class TLabel;

namespace report {

class PageView;

class TfrmAnteprima : public TForm {
    Q_OBJECT
public:
    TfrmAnteprima(const PreparedReport& report, QWidget* owner);

    TButton* cmdStampa;
    QComboBox* cboZoom;      // 50 % ... 200 %, page width, whole page
    TButton* cmdZoomPiu;
    TButton* cmdZoomMeno;
    TButton* cmdSchermoIntero;
    TButton* cmdChiudi;
    TLabel* lblPagine;
    QScrollArea* scrPagine;

    // Zoom as a factor of the paper's real size (1.0 = 100 %).
    double zoom() const;
    void setZoom(double factor);

    void cmdStampaClick();
    void cmdZoomPiuClick();
    void cmdZoomMenoClick();
    void cmdSchermoInteroClick();
    void cmdChiudiClick();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cboZoomChange(int index);
    int m_fit = -1; // the fit entry of cboZoom in force, kept on resizing
    const PreparedReport& m_report;
    PageView* m_view;
};

} // namespace report
