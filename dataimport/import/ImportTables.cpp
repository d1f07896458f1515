/*
 * Tells for an import kind which tables, column pairs and free fields belong to it. The four
 * lookups that take a kind share IsCustomerSide, so an import and the renaming of the same table's
 * fields get the same set.
 */
#include "ImportTables.h"

namespace ImportTables {

namespace {
// Any kind not named here falls to the sell-out side, GeographicLinks included. The lookups have
// no error case, so a caller must not rely on them to reject a kind without tables.
bool IsCustomerSide(ImportKind kind)
{
    return kind == ImportKind::Customers || kind == ImportKind::RenameCustomerFields;
}
} // namespace

// Takes the raw button index, so a number outside ImportKind simply gives false.
bool IsFileImport(int index) { return index == int(ImportKind::Customers) || index == int(ImportKind::Sellout); }

QString StagingTable(ImportKind kind)
{
    return IsCustomerSide(kind) ? QStringLiteral("tCustomerImport") : QStringLiteral("tSelloutImport");
}

QString TargetTable(ImportKind kind)
{
    return IsCustomerSide(kind) ? QStringLiteral("tCustomer") : QStringLiteral("tSellout");
}

// Both lists are static: built once, and the returned reference stays valid after the call.
const QList<ColumnMapping>& Mapping(ImportKind kind)
{
    static const QList<ColumnMapping> customers = {
        {"01_Customer_ID", "fCustomer_ID"},
        {"02_Company", "fCompany"},
        {"03_Contact", "fContact"},
        {"04_Address", "fAddress"},
        {"05_Postcode", "fPostcode"},
        {"06_Town", "fTown"},
        {"07_Country", "fCountry"},
        {"08_Phone", "fPhone"},
        {"09_Fax", "fFax"},
        {"10_EMail", "fEMail"},
        // The link code of the file; the geographic-code update turns it into the sub-region.
        {"11_GeographicLink_cd", "fSubRegion_cd"},
        {"12_Group1", "fGroup1"},
        {"13_Group2", "fGroup2"},
        {"14_Group3", "fGroup3"},
        {"15_Group4", "fGroup4"},
        {"16_Group5", "fGroup5"},
        {"17_Group6", "fGroup6"},
        {"18_Group7", "fGroup7"},
        {"19_Group8", "fGroup8"},
        {"20_Group9", "fGroup9"},
        {"21_Group10", "fGroup10"},
    };
    // The number in a staging name is not its place in the list: the five groups share 02, so
    // 09_Month is the thirteenth pair.
    static const QList<ColumnMapping> sellout = {
        {"01_Customer_ID", "fCustomer_id"},
        {"02_Group1", "fSelloutGroup1"},
        {"02_Group2", "fSelloutGroup2"},
        {"02_Group3", "fSelloutGroup3"},
        {"02_Group4", "fSelloutGroup4"},
        {"02_Group5", "fSelloutGroup5"},
        {"03_Product_Group", "fProduct_group"},
        {"04_Product_Number", "fProduct_number"},
        {"05_Product_Description", "fProduct_description"},
        {"06_Product_Line", "fProduct_line"},
        {"07_Product_Family", "fProduct_family"},
        {"08_Product_Subfamily", "fProduct_subfamily"},
        {"09_Month", "fMonth"},
        {"10_Quantity", "fQuantity"},
        {"11_Value", "fValue"},
    };
    return IsCustomerSide(kind) ? customers : sellout;
}

// Codes run from 1 to the count, and "f" plus the code must be a column of the table:
// "SelloutGroup" with 5 leads to fSelloutGroup5.
FreeFieldSet FreeFields(ImportKind kind)
{
    if (IsCustomerSide(kind))
        return {QStringLiteral("tCustomer"), 10, QStringLiteral("Group")};
    return {QStringLiteral("tSellout"), 5, QStringLiteral("SelloutGroup")};
}

} // namespace ImportTables
