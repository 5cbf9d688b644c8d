// The program's resources, bound to it as a resource compiler would.

#include "resources/pictures.h"
#include "resources/program_templates.h"

namespace {

platform::ResourceSet BuildProgramResources() {
  platform::ResourceSet set;
  resources::AddMainMenu(set);
  resources::AddAppTemplates(set);
  resources::AddFundTemplates(set);
  resources::AddRegistryTemplates(set);
  resources::AddFileOpenTemplate(set);
  resources::AddAnalysisTemplates(set);
  resources::AddGainsTemplates(set);
  resources::AddExchangeTemplates(set);
  resources::AddBooksTemplates(set);
  resources::AddHistoryTemplates(set);
  AddProgramPictures(set);
  return set;
}

}  // namespace

const platform::ResourceSet& ProgramResources() {
  static const platform::ResourceSet set = BuildProgramResources();
  return set;
}
