// The update page: the check against the site's version file, its busy bar and the update link.
#pragma once

struct App;

// Binds the bar's timer and the update link while the main window loads.
void bindUpdatePage(App& app);

// Opening the update category: resets and starts the busy bar, and checks on a worker thread;
// a check still under way is superseded.
void startUpdateCheck(App& app);

// The timer's tick: one step of the busy bar.
void animateUpdateBar(App& app);

// The update link's press opens word 2 of the last version file, when it is a web address; the
// link then opens its own address as every link does.
void openUpdateLink(App& app);
