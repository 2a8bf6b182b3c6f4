import { z } from 'zod'

/** A callback field as it came in; an empty value (or none) becomes null. */
const callbackField = z
  .unknown()
  .transform((value): string | null => {
    if (value === undefined || value === null || value === '') return null
    if (typeof value === 'string') return value
    // The router reads number- or boolean-like query texts as values; they stand for their text.
    if (typeof value === 'number' || typeof value === 'boolean') return String(value)
    return null
  })
  .optional()
  .transform((value) => value ?? null)

export const callbackSearchSchema = z.object({
  code: callbackField,
  error: callbackField,
  error_description: callbackField,
  access_token: callbackField,
  refresh_token: callbackField,
})

export const CALLBACK_SEARCH_NONE = {
  code: null,
  error: null,
  error_description: null,
  access_token: null,
  refresh_token: null,
} as const
