#pragma once
// Hands the shell the flag and geographic-link windows of the map.
void RegisterFlagWindows();
