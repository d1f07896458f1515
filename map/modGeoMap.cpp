#include "modGeoMap.h"
