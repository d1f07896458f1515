#pragma once

// Map levels, their area queries and the map window's shared state.
namespace modGeoMap {
}
