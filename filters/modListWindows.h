#pragma once
// Hands the shell the windows of the item search, the saved lists, the
// customer records and the product and free-field renaming (called by
// RegisterFilters).
namespace modListWindows {

void RegisterListWindows();

} // namespace modListWindows
