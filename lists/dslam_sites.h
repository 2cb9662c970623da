#pragma once

// Where a DSLAM stands, by its DSLAM VLAN, as the DSLAM lists give it: every list whose header
// has a VLAN column ("VLAN" or "DSLAM VLAN"), a site column (a heading starting "Site") and an
// "IP address" column. A VLAN names one DSLAM on each aggregation node, so it may stand in more
// than one list; each row that has it is one site.

#include "lists/sheets.h"

#include <map>
#include <string>
#include <vector>

namespace beltrix::lists {

struct DslamSite {
    Sheet sheet; // the list it stands in
    std::string site;
    std::string ip;
};

class DslamSites {
public:
    // Reads the lists as the sheets show them.
    explicit DslamSites(const SheetFolders& folders);
    // The table by VLAN points into the joined texts: not to be copied.
    DslamSites(const DslamSites&) = delete;
    DslamSites& operator=(const DslamSites&) = delete;
    // From lists already read, for the tests.
    void add(Sheet sheet, const SheetList& list);

    const std::vector<DslamSite>& of(int dslamVlan) const;

    // Every site of a VLAN as one text, parted by "; ", and their addresses likewise; empty
    // where no list has the VLAN. Kept joined, since beltrix-calc gives them with every answer.
    struct Joined {
        std::string sites;
        std::string ips;
    };
    const Joined& joinedOf(int dslamVlan) const;

private:
    struct OfVlan {
        std::vector<DslamSite> sites;
        Joined joined;
    };
    const OfVlan* find(int dslamVlan) const;

    std::map<int, OfVlan> byVlan_;
    // The joined texts by VLAN for the twelve-bit VLANs, which every DSLAM VLAN is: looked up
    // once an answer, so without the search.
    std::vector<const Joined*> joinedByVlan_ = std::vector<const Joined*>(4096, nullptr);
};

// "Douskaby, 10.97.178.228 (3M DSLAMS)": a site as one line of text.
std::string describeSite(const DslamSite& site);

} // namespace beltrix::lists
