/*
 * Gathers the filter condition, parameters, captions and groups from the program's global state
 * into one StatisticInputs.
 */
#include "modStatisticInputs.h"

#include "ProgramState.h"
#include "modGroups.h"
#include "modMain.h"
#include "modParam.h"

namespace modStatisticInputs {

namespace {
// Positions in modMain::CommonTexts: a change in that table's order must be followed here.
constexpr int kCommonValue = 21;
constexpr int kCommonQuantity = 22;
constexpr int kCommonCount = 24;
}

StatisticInputs CurrentInputs()
{
    StatisticInputs in;
    in.whereSellout = ProgramState::instance().activeFilter().WhereSellout;
    in.productDetail = modParam::ProductDetail();
    in.geographicLevel = modParam::GeographicLevel();
    in.subRegionDescr = modParam::SubRegionDescr();
    in.valueCaption = modMain::CommonTexts[kCommonValue];
    in.quantityCaption = modMain::CommonTexts[kCommonQuantity];
    in.countCaption = modMain::CommonTexts[kCommonCount];
    // Each group is filed under its code, with its description and whether it has elements.
    for (const auto& group : modGroups::gColGroups)
        in.setGroup(group->Code(), group->Description(), group->ElementExist());
    return in;
}

}
