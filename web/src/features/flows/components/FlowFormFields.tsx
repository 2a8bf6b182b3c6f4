import { useTranslation } from 'react-i18next'
import { IconPicker } from '@/components/flow-icons/IconPicker'
import { Checkbox } from '@/components/ui/checkbox'
import { Label } from '@/components/ui/label'
import type { FlowForm } from './useFlowForm'

/** Name, description, icon and (for workspace managers) the billing flag of a flow. */
export function FlowFormFields({
  form,
  busy,
  withFree,
}: {
  form: FlowForm
  busy: boolean
  withFree: boolean
}) {
  const { t } = useTranslation()
  return (
    <div className="flex flex-col gap-4">
      <form.AppField name="name">
        {(field) => (
          <field.TextField
            id="flow-name"
            label={t('flows.form.name')}
            required
            autoFocus
            placeholder={t('flows.form.namePlaceholder')}
          />
        )}
      </form.AppField>
      <form.AppField name="description">
        {(field) => (
          <field.TextareaField
            id="flow-description"
            label={t('flows.form.description')}
            rows={3}
            placeholder={t('flows.form.descriptionPlaceholder')}
          />
        )}
      </form.AppField>
      <form.Field name="icon">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label>{t('flows.form.icon')}</Label>
            <IconPicker value={field.state.value} disabled={busy} onChange={(id) => field.handleChange(id)} />
          </div>
        )}
      </form.Field>
      {withFree ? (
        <form.Field name="free">
          {(field) => (
            <div className="flex items-center gap-2">
              <Checkbox
                id="flow-free"
                checked={field.state.value}
                disabled={busy}
                onCheckedChange={(checked) => field.handleChange(checked === true)}
              />
              <Label htmlFor="flow-free" className="font-normal">
                {t('flows.form.free')}
              </Label>
            </div>
          )}
        </form.Field>
      ) : null}
    </div>
  )
}
