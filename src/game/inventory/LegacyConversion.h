#pragma once
// The one-time conversion of the legacy inventory files into the JSON ones, at the menu's
// start.
namespace qm {

class LegacyConversion {
public:
    // Converts "/save_inv.dat" and "/save_inv1.dat" when present and deletes each whose
    // every slot was written; one converted in part, or stale beside a JSON file that holds
    // slots already, is moved aside instead.
    static void ConvertLegacyFiles();
};

}  // namespace qm
