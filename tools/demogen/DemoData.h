#pragma once
#include <string>
#include <vector>

// Fixed tables of the demo data: names, streets, business names, the product
// catalogue, and the postcode and telephone prefix of each Italian province.
namespace demogen::data {

extern const std::vector<std::string> maleNames;
extern const std::vector<std::string> femaleNames;
extern const std::vector<std::string> surnames;          // all of Italy
extern const std::vector<std::string> surnamesNorth;     // Nielsen areas 1, 2
extern const std::vector<std::string> surnamesSouth;     // Nielsen area 4
extern const std::vector<std::string> surnamesSardinia;  // region 20
extern const std::vector<std::string> surnamesSouthTyrol; // province 021
extern const std::vector<std::string> streetTypes;
extern const std::vector<std::string> streetNames;

// Trade channel of a customer (free field 1), with the share of customers,
// the relative size of a customer of that channel and its business names.
struct Channel {
    const char* name;
    double share;
    double size;
    // Sales mix over the product groups, in the order of productGroups.
    double mix[4];
    // Name patterns: {S} surname, {N} first name, {P} place word.
    std::vector<std::string> patterns;
};
extern const std::vector<Channel> channels;
extern const std::vector<std::string> placeWords; // Centrale, Roma, Stazione ...

// Product catalogue: group > line > family; every family has formats (the
// sub-families) and pack sizes, and each format × size is one product.
struct Family {
    int group;            // index into productGroups
    const char* line;
    const char* family;
    std::vector<std::string> formats;
    std::vector<std::string> sizes;
    double price;         // list price of the first size, euro
    double popularity;
    int season;           // 0 none, 1 summer, 2 winter, 3 December
};
extern const std::vector<std::string> productGroups;
extern const std::vector<Family> families;

// Postcode of the chief town and telephone prefix, by ISTAT province code.
struct ProvinceContact {
    const char* province;
    const char* cap;
    const char* phonePrefix;
};
extern const std::vector<ProvinceContact> provinceContacts;

// Population of each region in thousands (ISTAT 2023, rounded), by region code.
double regionPopulation(const std::string& regionCode);
// The fourteen metropolitan cities: their provinces weigh more.
bool isMetropolitan(const std::string& provinceCode);

}
