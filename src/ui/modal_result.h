#pragma once
// How a modal form driven by its controller ends.
namespace vusk::ui {

// None while the form stays open.
enum class ModalResult { None, Ok, Cancel };

}  // namespace vusk::ui
