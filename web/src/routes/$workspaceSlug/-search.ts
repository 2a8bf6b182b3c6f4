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

/** One optional text parameter: kept when it is a text, else left out of the result altogether. */
function textParameter<Name extends string>(name: Name) {
  return z
    .object({ [name]: z.unknown().optional() } as Record<Name, z.ZodOptional<z.ZodUnknown>>)
    .transform((search) => {
      const value = (search as Record<string, unknown>)[name]
      return (typeof value === 'string' ? { [name]: value } : {}) as Partial<Record<Name, string>>
    })
}

export const channelSearchSchema = textParameter('channelId')
export const conversationSearchSchema = textParameter('conversationId')
export const kanbanSearchSchema = z.object({ highlightTask: z.unknown().optional() })

export const CALLBACK_SEARCH_NONE = {
  code: null,
  error: null,
  error_description: null,
  access_token: null,
  refresh_token: null,
} as const
