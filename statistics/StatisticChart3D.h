#pragma once
// The chart types with a 3-D look, which Qt Charts does not draw, painted with
// QPainter: bars, horizontal and clustered bars, steps, Gantt bars (boxes),
// lines (ribbons), areas (slabs), the combination of boxes and ribbons, pies and
// doughnuts (slices of a cylinder), surfaces, scatter and XYZ points, and the
// contour chart (the surface seen from straight above).
//
// The scene is a set of flat faces in chart space, turned by the view's rotation
// about the vertical axis and raised by its elevation, projected orthogonally
// and painted from back to front. Pies spin about their own axis instead.
#include "StatisticChartFigures.h"
#include "StatisticChartOptions.h"

#include <QRectF>
#include <QStringList>

class QPainter;

bool IsChart3DType(int type);

// Title, plot, legend and footnote inside area. steady keeps the scale the same
// whatever the view (while the chart turns).
void PaintChart3D(QPainter& painter, const QRectF& area, const StatisticChartFigures& figures,
                  const StatisticChartLook& look, bool steady = false);

// The data-point labels the picture carries, in drawing order.
QStringList Chart3DLabels(const StatisticChartFigures& figures, const StatisticChartLook& look);
