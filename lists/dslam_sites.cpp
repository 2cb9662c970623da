/*
 * Builds an index of DSLAM sites keyed by VLAN from the sheet lists. Each list that has a VLAN,
 * site and IP column adds one DslamSite for each row whose trimmed VLAN cell is a whole integer.
 * For each VLAN it keeps the sites in the order added, plus the sites and the addresses each
 * concatenated with "; ". of looks VLANs up in the map; joinedOf first tries a 4096-slot pointer
 * table and falls back to the map outside it.
 */
#include "lists/dslam_sites.h"

#include <charconv>
#include <optional>

namespace beltrix::lists {
namespace {

// The leftmost column whose header the predicate accepts wins when several qualify.
std::optional<std::size_t> columnNamed(const SheetList& list, bool (*wanted)(std::string_view)) {
    for (std::size_t column = 0; column < list.columnCount(); ++column) {
        if (wanted(list.header[column])) {
            return column;
        }
    }
    return std::nullopt;
}

// Strips spaces and tabs from both ends only; an all-blank text becomes empty.
std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
}

} // namespace

// Lists are added in catalogue order, which fixes the order of sites under each VLAN.
DslamSites::DslamSites(const SheetFolders& folders) {
    for (const SheetFacts& facts : sheetCatalogue) {
        add(facts.sheet, loadList(facts.sheet, folders).list);
    }
}

void DslamSites::add(Sheet sheet, const SheetList& list) {
    const auto vlan =
        columnNamed(list, [](std::string_view h) { return h == "VLAN" || h == "DSLAM VLAN"; });
    const auto site = columnNamed(list, [](std::string_view h) { return h.starts_with("Site"); });
    const auto ip = columnNamed(list, [](std::string_view h) { return h == "IP address"; });
    // A list that lacks any of the three columns adds nothing.
    if (!vlan || !site || !ip) {
        return;
    }
    for (std::size_t row = 0; row < list.rowCount(); ++row) {
        const std::string_view cell = trimmed(list.cell(row, *vlan));
        int number = 0;
        // The whole trimmed cell must parse: "12a" stops early and is skipped, and an empty cell
        // fails.
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), number);
        if (error == std::errc() && end == cell.data() + cell.size() && !cell.empty()) {
            // operator[] creates the entry the first time a VLAN is seen; std::map nodes never
            // move, so the Joined pointer stored below stays valid as other VLANs are inserted.
            OfVlan& ofVlan = byVlan_[number];
            ofVlan.sites.push_back({sheet, std::string(trimmed(list.cell(row, *site))),
                                    std::string(trimmed(list.cell(row, *ip)))});
            const DslamSite& added = ofVlan.sites.back();
            Joined& joined = ofVlan.joined;
            // The first site is appended bare and later ones after "; ", e.g. "A" then "A; B"; the
            // addresses get the same parting, keeping both texts aligned.
            const std::string_view parting = joined.sites.empty() ? "" : "; ";
            joined.sites.append(parting).append(added.site);
            joined.ips.append(parting).append(added.ip);
            // Only VLANs 0 to 4095 get a slot; any other number stays only in the map, where
            // joinedOf falls back to.
            if (number >= 0 && std::size_t(number) < joinedByVlan_.size()) {
                joinedByVlan_[std::size_t(number)] = &joined;
            }
        }
    }
}

const DslamSites::OfVlan* DslamSites::find(int dslamVlan) const {
    const auto found = byVlan_.find(dslamVlan);
    return found == byVlan_.end() ? nullptr : &found->second;
}

const std::vector<DslamSite>& DslamSites::of(int dslamVlan) const {
    static const std::vector<DslamSite> none;
    const OfVlan* found = find(dslamVlan);
    return found ? found->sites : none;
}

const DslamSites::Joined& DslamSites::joinedOf(int dslamVlan) const {
    static const Joined none;
    // In range, the table alone answers: add sets the slot for every VLAN it puts in the map, so a
    // null slot means no list has it.
    if (dslamVlan >= 0 && std::size_t(dslamVlan) < joinedByVlan_.size()) {
        const Joined* joined = joinedByVlan_[std::size_t(dslamVlan)];
        return joined ? *joined : none;
    }
    const OfVlan* found = find(dslamVlan);
    return found ? found->joined : none;
}

std::string describeSite(const DslamSite& site) {
    return site.site + ", " + site.ip + " (" + std::string(captionOf(site.sheet)) + ")";
}

} // namespace beltrix::lists
