// The card's tab «Реквизиты»: its body lives with its panel and printable blank in ../payouts.
export { PayoutsTab } from '../payouts/PayoutsTab';
