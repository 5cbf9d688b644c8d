#pragma once
// The parts of the program's resources, one function per group; together
// with the pictures they make ProgramResources().

#include "platform/win/resources.h"

namespace resources {

void AddAppTemplates(platform::ResourceSet& set);       // ABOUTDLG, DODLG
void AddFundTemplates(platform::ResourceSet& set);      // FUNDLIST, NEWFUND, NEWNAV, FUNDDETAILS
void AddRegistryTemplates(platform::ResourceSet& set);  // TRANSLIST, TRANSFORM, GRAPHDLG
void AddFileOpenTemplate(platform::ResourceSet& set);   // #32512
void AddAnalysisTemplates(platform::ResourceSet& set);  // PERFDLG, CHARTDLG
void AddGainsTemplates(platform::ResourceSet& set);     // GAINSDLG, GAINSPRINT
void AddExchangeTemplates(platform::ResourceSet& set);  // IMPORT, EXPORT
void AddBooksTemplates(platform::ResourceSet& set);     // CHECKBOOKS
void AddHistoryTemplates(platform::ResourceSet& set);   // HISTORY, RESTORE
void AddMainMenu(platform::ResourceSet& set);           // TLVX

}  // namespace resources
