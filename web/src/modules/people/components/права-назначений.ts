// The rights the assignments and tariffs read, beside the card's edit right of the section's
// dictionaries. A tariff is its own right: money is moved by another person than the one who keeps
// the cards, so placing a person and changing his tariff are checked separately.
export const ПРАВО_ТАРИФА = 'core.rate.edit';
export const ПРАВО_ИСТОРИИ_ТАРИФА = 'core.rate.view';
