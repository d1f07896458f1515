/*
 * Supplies the fixed Italian word lists, weighted tables and two lookups from which demo people,
 * addresses, shops and products can be put together. The tables are tied by position and by code:
 * a product family names its group by index, a channel lists its sales shares in that same group
 * order, and provinces and regions are found by zero-padded string codes. The vectors are filled
 * during static initialisation, so no other source file's static initialiser may rely on them.
 * After that everything is read-only.
 */
#include "DemoData.h"

#include <map>
#include <set>

namespace demogen::data {

// 48 different names, so an even pick gives each the same chance. Entering a name twice would
// double its share.
const std::vector<std::string> maleNames = {
    "Marco", "Giuseppe", "Antonio", "Giovanni", "Luca", "Andrea", "Francesco", "Alessandro",
    "Roberto", "Stefano", "Paolo", "Mario", "Massimo", "Davide", "Simone", "Matteo",
    "Fabio", "Claudio", "Daniele", "Lorenzo", "Riccardo", "Federico", "Salvatore", "Vincenzo",
    "Enrico", "Gianluca", "Alberto", "Michele", "Sergio", "Pietro", "Franco", "Luigi",
    "Carlo", "Angelo", "Nicola", "Domenico", "Emanuele", "Tommaso", "Filippo", "Gabriele",
    "Maurizio", "Giorgio", "Bruno", "Raffaele", "Cristian", "Diego", "Emilio", "Fausto",
};
// 40 names against 48 in the male list, so an index drawn for one list must not be used on the
// other.
const std::vector<std::string> femaleNames = {
    "Maria", "Anna", "Giulia", "Francesca", "Laura", "Sara", "Chiara", "Paola",
    "Elena", "Valentina", "Alessandra", "Federica", "Silvia", "Roberta", "Monica", "Barbara",
    "Elisa", "Martina", "Cristina", "Daniela", "Giovanna", "Simona", "Michela", "Patrizia",
    "Rosa", "Lucia", "Angela", "Teresa", "Antonella", "Carla", "Manuela", "Serena",
    "Ilaria", "Marta", "Beatrice", "Claudia", "Alice", "Giorgia", "Veronica", "Stefania",
};
// Several surnames contain a blank or an apostrophe, such as "De Luca" and "D'Angelo". Code that
// splits a full name at the blank or puts it into quoted text has to allow for both.
const std::vector<std::string> surnames = {
    "Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci",
    "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa",
    "Giordano", "Rizzo", "Lombardi", "Moretti", "Barbieri", "Fontana", "Santoro", "Mariani",
    "Rinaldi", "Caruso", "Ferrara", "Galli", "Martini", "Leone", "Longo", "Gentile",
    "Martinelli", "Vitale", "Lombardo", "Serra", "Coppola", "De Santis", "D'Angelo", "Marchetti",
    "Parisi", "Villa", "Conte", "Ferraro", "Ferri", "Fabbri", "Bianco", "Marini",
    "Grasso", "Valentini", "Messina", "Sala", "De Angelis", "Gatti", "Pellegrini", "Palumbo",
    "Farina", "Rizzi", "Monti", "Cattaneo", "Morelli", "Amato", "Silvestri", "Mazza",
    "Testa", "Grassi", "Pellegrino", "Carbone", "Giuliani", "Benedetti", "Barone", "Rossetti",
    "Caputo", "Montanari", "Guerra", "Palmieri", "Bernardi", "Martino", "Fiore", "De Rosa",
    "Ferretti", "Bellini", "Basile", "Riva", "Donati", "Vitali", "Battaglia", "Sartori",
    "Neri", "Costantini", "Milani", "Pagano", "Ruggiero", "Sorrentino", "D'Amico", "Orlando",
    "Negri", "Mazzoni", "Lorenzi", "Cirillo", "Gatto", "Bassi", "Moro", "Bonetti",
};
// Not kept apart from the general list: "Cattaneo" is in both, so drawing from the two together
// favours it.
const std::vector<std::string> surnamesNorth = {
    "Brambilla", "Fumagalli", "Bernasconi", "Galbiati", "Brivio", "Zanetti", "Pozzi", "Cattaneo",
    "Bonfanti", "Beretta", "Sironi", "Ronchi", "Zanella", "Zanon", "Bortolin", "Favaro",
    "Scarpa", "Bianchin", "Visentin", "Toffolo", "Pavan", "Furlan", "Zambon", "Gasparini",
    "Mantovani", "Malaguti", "Bertolini", "Ghidoni", "Piccinini", "Bergamaschi",
};
// Eleven of these 30, among them "Esposito", "Russo" and "Romano", are also in the general list.
// Joining the lists without removing duplicates would make those more frequent than the rest.
const std::vector<std::string> surnamesSouth = {
    "Esposito", "Russo", "Romano", "De Luca", "Caruso", "Greco", "Ruggiero", "Iovine",
    "Cuomo", "Capasso", "Amato", "Marino", "La Rosa", "Lo Bianco", "Lombardo", "Messina",
    "Bellomo", "De Simone", "Di Lorenzo", "Di Stefano", "Santangelo", "Schiavone", "Pugliese", "Calabrese",
    "Napolitano", "Siciliano", "Mazzeo", "Scarano", "D'Alessandro", "Mancuso",
};
// Only "Serra" is shared with the general list.
const std::vector<std::string> surnamesSardinia = {
    "Sanna", "Piras", "Pinna", "Melis", "Serra", "Carta", "Mura", "Deiana",
    "Lai", "Floris", "Porcu", "Loi", "Cocco", "Fadda", "Murgia", "Atzeni",
};
// None of these appears in the other surname lists, so adding one to those would blur the regional
// difference.
const std::vector<std::string> surnamesSouthTyrol = {
    "Hofer", "Gruber", "Pichler", "Mair", "Kofler", "Thaler", "Egger", "Oberhofer",
    "Huber", "Wieser", "Platter", "Innerhofer", "Mayr", "Kerschbaumer",
};
// The repeats act as weights: an even pick gives "Via" 5 times in 12, about 42 percent, and each
// other type 1 in 12, about 8 percent. Removing the duplicates would make all eight types equally
// likely.
const std::vector<std::string> streetTypes = {
    "Via", "Via", "Via", "Via", "Via", "Viale", "Piazza", "Corso", "Largo", "Vicolo", "Strada", "Piazzale",
};
// Each entry carries its own preposition where it needs one, so type, blank and name already read
// correctly: "Via" and "della Repubblica". "Libertà" is not plain ASCII; in UTF-8 its 7 letters
// take 8 bytes, which matters where a field's length is counted in bytes.
const std::vector<std::string> streetNames = {
    "Roma", "Garibaldi", "Mazzini", "Cavour", "Verdi", "Dante", "XX Settembre", "Marconi",
    "Matteotti", "Gramsci", "della Repubblica", "Nazionale", "dei Mille", "Manzoni", "Leopardi", "Puccini",
    "Rossini", "San Francesco", "Santa Maria", "Aldo Moro", "Kennedy", "Don Minzoni", "IV Novembre", "25 Aprile",
    "della Libertà", "Trieste", "Trento", "Milano", "Torino", "Venezia", "Carducci", "Pascoli",
    "Vittorio Veneto", "Europa", "Cesare Battisti", "Oberdan", "Fiume", "Montegrappa", "dei Tigli", "delle Rose",
    "San Giovanni", "San Rocco", "Dell'Industria", "Piave", "Isonzo", "Galilei", "Volta", "Colombo",
    "Umberto I", "Vittorio Emanuele", "Regina Margherita", "Principe Amedeo", "del Lavoro", "degli Artigiani", "Fratelli Cervi", "Martiri",
    "della Stazione", "del Mercato", "del Popolo", "Solferino", "Magenta", "Curtatone", "Goldoni", "Petrarca",
};
// Some entries begin with a lower-case preposition, such as "del Ponte", so they are meant to
// follow another word and not to open a name.
const std::vector<std::string> placeWords = {
    "Centrale", "Roma", "Stazione", "Italia", "Sport", "Commercio", "Moderno", "Europa",
    "Stella", "Aurora", "Duomo", "Castello", "Corso", "Piazza", "Jolly", "Excelsior",
    "del Ponte", "Belvedere", "del Borgo", "Giardino", "Mercato", "Portici",
};

// Sales mix order: BEVANDE, CAFFE, ALIMENTARI, DOLCIARIO.
const std::vector<Channel> channels = {
    {"Bar", 22, 0.7, {0.45, 0.35, 0.0, 0.20},
     {"Bar {P}", "Bar {P}", "Caffè {P}", "Bar {S}", "Bar Pasticceria {S}", "Bar Gelateria {P}", "Caffè {S} & C. S.n.c."}},
    {"Ristorante", 11, 0.9, {0.45, 0.12, 0.38, 0.05},
     {"Ristorante Da {N}", "Ristorante {P}", "Trattoria Da {N}", "Trattoria {S}", "Osteria {P}", "Ristorante {S} S.r.l."}},
    {"Pizzeria", 6, 0.6, {0.45, 0.10, 0.40, 0.05},
     {"Pizzeria Da {N}", "Pizzeria {P}", "Pizzeria Bella Napoli", "Pizzeria Vesuvio", "Pizzeria Il Forno di {S}"}},
    {"Hotel", 4, 1.3, {0.35, 0.25, 0.25, 0.15},
     {"Hotel {P}", "Hotel {P}", "Albergo {P}", "Hotel {S} S.r.l.", "Residence {P}"}},
    {"Alimentari", 18, 0.8, {0.30, 0.15, 0.35, 0.20},
     {"Alimentari {S}", "Salumeria {S}", "Bottega {S}", "{S} Alimentari S.n.c.", "Alimentari Da {N}", "Gastronomia {S}"}},
    {"Superette", 8, 1.6, {0.30, 0.15, 0.35, 0.20},
     {"Minimarket {S}", "Superette {S}", "{S} Market S.r.l.", "Market {P}", "La Spesa di {S}"}},
    {"Supermercato", 12, 4.0, {0.30, 0.13, 0.37, 0.20},
     {"Supermercato {S}", "Supermercati {S} S.p.A.", "Super {S} S.r.l.", "Supermercato {P}", "{S} Supermercati S.r.l."}},
    {"Ipermercato", 2, 9.0, {0.30, 0.12, 0.38, 0.20},
     {"Iper {S} S.p.A.", "Ipermercato {S}", "Ipercentro {P} S.p.A."}},
    {"Discount", 4, 3.0, {0.32, 0.12, 0.38, 0.18},
     {"Discount {S}", "Risparmio {S} S.r.l.", "Discount {P}", "Prezzi Bassi {S} S.r.l."}},
    {"Tabaccheria", 8, 0.3, {0.55, 0.05, 0.0, 0.40},
     {"Tabacchi {S}", "Bar Tabacchi {S}", "Tabaccheria {P}", "Rivendita {S}"}},
    {"Cash & Carry", 1.5, 7.0, {0.32, 0.16, 0.34, 0.18},
     {"{S} Cash & Carry S.r.l.", "C&C {S} S.p.A.", "Cash & Carry {P}"}},
    {"Grossista", 3.5, 5.0, {0.40, 0.15, 0.30, 0.15},
     {"{S} Distribuzione S.r.l.", "Ingrosso {S}", "F.lli {S} S.n.c.", "{S} Bevande S.r.l.", "Depositi {S} S.r.l."}},
};

// The order is a contract. The first number of each family is an index into this list, and the
// four shares of each channel follow it too: Bar has 0.45, 0.35, 0.0 and 0.20, so it buys no
// ALIMENTARI. The shares of every channel add up to 1, and the first numbers after the channel
// names add up to 100. Reordering or adding a group means changing both tables.
const std::vector<std::string> productGroups = {"BEVANDE", "CAFFE", "ALIMENTARI", "DOLCIARIO"};

// Each row opens with its group index, which must stay within 0 to 3; the comments between the
// rows only repeat it and have no effect. The last number also runs from 0 to 3 but is no group
// index: ACQUA NATURALE starts with 0 and ends with 1. The two inner lists are independent, so
// combining them fully gives 2 x 3 = 6 articles for that row. The decimal numbers are given once
// per row, so all its variants and packs share them.
const std::vector<Family> families = {
    // BEVANDE
    {0, "ACQUE MINERALI", "ACQUA NATURALE", {"PET", "VETRO"}, {"0,5 L x24", "1 L x12", "1,5 L x6"}, 4.20, 3.0, 1},
    {0, "ACQUE MINERALI", "ACQUA FRIZZANTE", {"PET", "VETRO"}, {"0,5 L x24", "1 L x12", "1,5 L x6"}, 4.40, 2.4, 1},
    {0, "BIBITE", "COLA", {"LATTINA", "PET"}, {"0,33 L x24", "1,5 L x6"}, 9.80, 2.0, 1},
    {0, "BIBITE", "ARANCIATA", {"LATTINA", "VETRO"}, {"0,33 L x24", "0,2 L x24"}, 9.20, 1.5, 1},
    {0, "BIBITE", "TE FREDDO", {"LIMONE", "PESCA"}, {"0,5 L x12", "1,5 L x6"}, 8.40, 1.4, 1},
    {0, "BIBITE", "ENERGY DRINK", {"CLASSICO", "SENZA ZUCCHERO"}, {"0,25 L x24"}, 21.00, 0.8, 0},
    {0, "SUCCHI DI FRUTTA", "SUCCHI", {"BRIK", "VETRO"}, {"0,2 L x24", "1 L x6"}, 10.50, 1.2, 0},
    {0, "SUCCHI DI FRUTTA", "NETTARI", {"ALBICOCCA", "PERA", "ACE"}, {"0,2 L x24"}, 11.20, 1.0, 0},
    {0, "BIRRE", "BIRRA CHIARA", {"BOTTIGLIA", "LATTINA", "FUSTO"}, {"0,33 L x24", "0,66 L x15"}, 19.50, 2.2, 1},
    {0, "BIRRE", "BIRRA ROSSA", {"BOTTIGLIA"}, {"0,33 L x24", "0,5 L x12"}, 23.00, 0.8, 0},
    {0, "BIRRE", "BIRRA ANALCOLICA", {"BOTTIGLIA"}, {"0,33 L x24"}, 17.00, 0.5, 1},
    {0, "VINI", "VINO ROSSO", {"DOC", "IGT", "DOCG"}, {"0,75 L x6"}, 27.00, 1.3, 0},
    {0, "VINI", "VINO BIANCO", {"DOC", "IGT"}, {"0,75 L x6"}, 25.00, 1.1, 1},
    {0, "VINI", "SPUMANTE", {"BRUT", "EXTRA DRY"}, {"0,75 L x6", "0,2 L x24"}, 34.00, 0.7, 3},
    // CAFFE
    {1, "CAFFE IN GRANI", "MISCELA BAR", {"ARABICA 100%", "CLASSICA", "FORTE"}, {"1 KG x6"}, 84.00, 2.2, 0},
    {1, "CAFFE IN GRANI", "DECAFFEINATO GRANI", {"CLASSICO"}, {"0,5 KG x6"}, 52.00, 0.5, 0},
    {1, "CAFFE MACINATO", "MOKA", {"CLASSICO", "INTENSO", "DECA"}, {"250 G x20", "250 G x4"}, 46.00, 2.0, 0},
    {1, "CAFFE MACINATO", "ESPRESSO CASA", {"ARABICA", "CREMOSO"}, {"250 G x20"}, 52.00, 1.2, 0},
    {1, "CAPSULE E CIALDE", "CAPSULE", {"INTENSO", "DELICATO", "DECA"}, {"10 PZ x10", "50 PZ x4"}, 32.00, 1.6, 0},
    {1, "CAPSULE E CIALDE", "CIALDE", {"ESE 44 MM"}, {"150 PZ x2"}, 38.00, 0.9, 0},
    {1, "SOLUBILI", "ORZO E GINSENG", {"ORZO", "GINSENG"}, {"BUSTINE 50 PZ x4"}, 26.00, 0.6, 2},
    // ALIMENTARI
    {2, "PASTA", "PASTA SECCA", {"SPAGHETTI", "PENNE RIGATE", "FUSILLI", "RIGATONI"}, {"500 G x24", "1 KG x12"}, 18.00, 2.6, 0},
    {2, "PASTA", "PASTA ALL'UOVO", {"TAGLIATELLE", "LASAGNE", "PAPPARDELLE"}, {"250 G x16"}, 21.00, 1.0, 2},
    {2, "PASTA", "PASTA INTEGRALE", {"SPAGHETTI INTEGRALI", "PENNE INTEGRALI"}, {"500 G x24"}, 22.00, 0.6, 0},
    {2, "CONSERVE", "POMODORO", {"PASSATA", "POLPA", "PELATI"}, {"700 G x12", "400 G x24"}, 14.50, 2.3, 0},
    {2, "CONSERVE", "LEGUMI", {"CECI", "FAGIOLI BORLOTTI", "LENTICCHIE"}, {"400 G x24"}, 16.00, 1.0, 2},
    {2, "CONSERVE", "TONNO", {"OLIO OLIVA", "NATURALE"}, {"80 G x3 x12", "160 G x12"}, 29.00, 1.5, 1},
    {2, "OLIO E ACETO", "OLIO EXTRAVERGINE", {"ITALIANO", "COMUNITARIO", "BIOLOGICO"}, {"1 L x6", "0,5 L x12"}, 48.00, 1.4, 0},
    {2, "OLIO E ACETO", "ACETO", {"BALSAMICO DI MODENA IGP", "DI VINO"}, {"0,5 L x12"}, 24.00, 0.6, 0},
    {2, "RISO E CEREALI", "RISO", {"CARNAROLI", "ARBORIO", "PARBOILED"}, {"1 KG x10"}, 19.00, 1.1, 2},
    {2, "RISO E CEREALI", "FARRO E ORZO", {"FARRO", "ORZO PERLATO"}, {"500 G x12"}, 17.00, 0.4, 2},
    {2, "SUGHI PRONTI", "SUGHI", {"BASILICO", "ARRABBIATA", "RAGU", "PESTO"}, {"400 G x12", "190 G x12"}, 20.00, 1.2, 0},
    // DOLCIARIO
    {3, "BISCOTTI", "FROLLINI", {"CLASSICI", "CON CIOCCOLATO", "INTEGRALI"}, {"350 G x12", "700 G x8"}, 19.00, 1.8, 2},
    {3, "BISCOTTI", "CRACKER E FETTE", {"CRACKER SALATI", "FETTE BISCOTTATE"}, {"500 G x12"}, 16.00, 1.1, 0},
    {3, "CIOCCOLATO", "TAVOLETTE", {"FONDENTE", "AL LATTE", "NOCCIOLE"}, {"100 G x20"}, 28.00, 1.2, 2},
    {3, "CIOCCOLATO", "PRALINE", {"ASSORTITE", "NOCCIOLATO"}, {"200 G x10"}, 45.00, 0.6, 3},
    {3, "MERENDINE", "SNACK", {"PAN DI SPAGNA", "CROISSANT", "WAFER"}, {"10 PZ x12"}, 22.00, 1.4, 0},
    {3, "GELATI", "GELATI CONFEZIONATI", {"CONO", "STECCO", "COPPETTA"}, {"24 PZ", "6 PZ x6"}, 26.00, 1.3, 1},
    {3, "RICORRENZE", "PANETTONI E COLOMBE", {"PANETTONE", "PANDORO", "COLOMBA"}, {"1 KG x6"}, 54.00, 0.5, 3},
    {3, "CARAMELLE E GOMME", "CARAMELLE", {"MENTA", "FRUTTA", "LIQUIRIZIA"}, {"BUSTA 100 G x24", "ESPOSITORE 20 PZ"}, 18.00, 0.9, 0},
};

// Each row holds a province code, a postal code and a dialling prefix, all as strings because
// leading zeros count, as in "00118". Rows are sorted by code, but 104 to 107 are absent: "108"
// stands at index 103, so a row must be found by its code and not by position. Codes and prefixes
// can look alike: "011" is the prefix of province 001, while province 011 has the prefix "0187".
const std::vector<ProvinceContact> provinceContacts = {
    {"001", "10121", "011"}, {"002", "13100", "0161"}, {"003", "28100", "0321"}, {"004", "12100", "0171"},
    {"005", "14100", "0141"}, {"006", "15121", "0131"}, {"007", "11100", "0165"}, {"008", "18100", "0183"},
    {"009", "17100", "019"}, {"010", "16121", "010"}, {"011", "19121", "0187"}, {"012", "21100", "0332"},
    {"013", "22100", "031"}, {"014", "23100", "0342"}, {"015", "20121", "02"}, {"016", "24121", "035"},
    {"017", "25121", "030"}, {"018", "27100", "0382"}, {"019", "26100", "0372"}, {"020", "46100", "0376"},
    {"021", "39100", "0471"}, {"022", "38121", "0461"}, {"023", "37121", "045"}, {"024", "36100", "0444"},
    {"025", "32100", "0437"}, {"026", "31100", "0422"}, {"027", "30121", "041"}, {"028", "35121", "049"},
    {"029", "45100", "0425"}, {"030", "33100", "0432"}, {"031", "34170", "0481"}, {"032", "34121", "040"},
    {"033", "29121", "0523"}, {"034", "43121", "0521"}, {"035", "42121", "0522"}, {"036", "41121", "059"},
    {"037", "40121", "051"}, {"038", "44121", "0532"}, {"039", "48121", "0544"}, {"040", "47121", "0543"},
    {"041", "61121", "0721"}, {"042", "60121", "071"}, {"043", "62100", "0733"}, {"044", "63100", "0736"},
    {"045", "54100", "0585"}, {"046", "55100", "0583"}, {"047", "51100", "0573"}, {"048", "50121", "055"},
    {"049", "57121", "0586"}, {"050", "56121", "050"}, {"051", "52100", "0575"}, {"052", "53100", "0577"},
    {"053", "58100", "0564"}, {"054", "06121", "075"}, {"055", "05100", "0744"}, {"056", "01100", "0761"},
    {"057", "02100", "0746"}, {"058", "00118", "06"}, {"059", "04100", "0773"}, {"060", "03100", "0775"},
    {"061", "81100", "0823"}, {"062", "82100", "0824"}, {"063", "80121", "081"}, {"064", "83100", "0825"},
    {"065", "84121", "089"}, {"066", "67100", "0862"}, {"067", "64100", "0861"}, {"068", "65121", "085"},
    {"069", "66100", "0871"}, {"070", "86100", "0874"}, {"071", "71121", "0881"}, {"072", "70121", "080"},
    {"073", "74121", "099"}, {"074", "72100", "0831"}, {"075", "73100", "0832"}, {"076", "85100", "0971"},
    {"077", "75100", "0835"}, {"078", "87100", "0984"}, {"079", "88100", "0961"}, {"080", "89121", "0965"},
    {"081", "91100", "0923"}, {"082", "90121", "091"}, {"083", "98121", "090"}, {"084", "92100", "0922"},
    {"085", "93100", "0934"}, {"086", "94100", "0935"}, {"087", "95121", "095"}, {"088", "97100", "0932"},
    {"089", "96100", "0931"}, {"090", "07100", "079"}, {"091", "08100", "0784"}, {"092", "09121", "070"},
    {"093", "33170", "0434"}, {"094", "86170", "0865"}, {"095", "09170", "0783"}, {"096", "13900", "015"},
    {"097", "23900", "0341"}, {"098", "26900", "0371"}, {"099", "47921", "0541"}, {"100", "59100", "0574"},
    {"101", "88900", "0962"}, {"102", "89900", "0963"}, {"103", "28922", "0323"}, {"108", "20900", "039"},
    {"109", "63900", "0734"}, {"110", "76121", "0883"}, {"111", "09013", "0781"},
};

// Looks up a region by its two-digit code; "3" without the zero is not found. The figures add up
// to 58978, so when used as weights region 03 gets 9976 of them, about 16.9 percent.
double regionPopulation(const std::string& regionCode)
{
    // Built once, on the first call, and only read afterwards, so later calls cost just the
    // search.
    static const std::map<std::string, double> population = {
        {"01", 4252}, {"02", 123}, {"03", 9976}, {"04", 1077}, {"05", 4847},
        {"06", 1194}, {"07", 1508}, {"08", 4426}, {"09", 3661}, {"10", 856},
        {"11", 1487}, {"12", 5715}, {"13", 1272}, {"14", 290}, {"15", 5610},
        {"16", 3908}, {"17", 537}, {"18", 1847}, {"19", 4814}, {"20", 1578},
    };
    const auto it = population.find(regionCode);
    // An unknown code gives 0 and no error. As a weight that means the region is not drawn; a
    // caller that divides by the result has to check it first.
    return it == population.end() ? 0.0 : it->second;
}

// Tests the three-digit code against a fixed set of 14, each of which also has a row in
// provinceContacts. An unknown or unpadded code gives false, just like an ordinary province: "015"
// is true, "15" is not.
bool isMetropolitan(const std::string& provinceCode)
{
    static const std::set<std::string> metro = {
        "001", "010", "015", "027", "037", "048", "058", "063", "072", "080", "082", "083", "087", "092",
    };
    return metro.count(provinceCode) > 0;
}

}
