#pragma once
// What the statistics read of the program, taken afresh before each computation:
// the active filter's sell-out condition (the program's state), the parameters
// ProductDetail, GeographicLevel and SubRegionDescr, the filter groups and the
// common texts of the measures and the count.
#include "StatisticInputs.h"

namespace modStatisticInputs {

StatisticInputs CurrentInputs();

}
