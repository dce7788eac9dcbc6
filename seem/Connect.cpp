#include "seem/Connect.h"

#include "app/Main.h"
#include "seem/FeatureCatalogue.h"

void ConnectSeemEditing(TMainForm& form) {
    form.Hooks.LoadCatalogueCategories = [] {
        LoadSeemCategories();
        std::vector<std::string> names;
        for (const SeemCategory& category : std::as_const(SeemCategories))
            names.emplace_back(category.Name);
        return names;
    };
    form.Hooks.SeemCategoryChosen = [&form](const std::string& category) {
        form.ShowSeemCategory(category);
    };
    form.Hooks.PhoneGoneWipes.push_back([&form] { form.WipeSeemFeatures(); });
}
