import type { Tables } from '@/lib/database.types'

export type CurrencyCode = NonNullable<Tables<'kb_workspaces'>['currency']>

/** The billing currencies a workspace may use; the symbol is for the figures, not this list. */
export const CURRENCY_OPTIONS: readonly { value: CurrencyCode; label: string; symbol: string }[] = [
  { value: 'USD', label: 'USD - US Dollar', symbol: '$' },
  { value: 'EUR', label: 'EUR - Euro', symbol: '€' },
  { value: 'GBP', label: 'GBP - British Pound', symbol: '£' },
  { value: 'CHF', label: 'CHF - Swiss Franc', symbol: 'Fr' },
  { value: 'CAD', label: 'CAD - Canadian Dollar', symbol: '$' },
  { value: 'AUD', label: 'AUD - Australian Dollar', symbol: '$' },
  { value: 'JPY', label: 'JPY - Japanese Yen', symbol: '¥' },
]

/** A workspace without a currency bills in euros. */
export const DEFAULT_CURRENCY: CurrencyCode = 'EUR'
