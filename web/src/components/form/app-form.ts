import { createFormHook } from '@tanstack/react-form'
import { fieldContext, formContext } from './form-context'
import { SelectField } from './select-field'
import { TextareaField, TextField } from './text-fields'

/** The app's forms: TanStack forms whose fields also offer the kit's labelled text and choice fields. */
export const { useAppForm } = createFormHook({
  fieldContext,
  formContext,
  fieldComponents: { TextField, TextareaField, SelectField },
  formComponents: {},
})
